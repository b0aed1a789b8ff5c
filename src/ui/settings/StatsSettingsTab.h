#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class TriggerCharacterSetting;
class UsageTracker;

// One bar of the seven-day chart, oldest day on the left.
struct ChartBar {
    QString weekday; // the day's abbreviated weekday name in the user's locale
    qint64 count = 0;
    double fraction = 0; // count / the axis maximum, 0..1
};

// The Stats tab: the two totals, the bars of the last seven days with their axis, and the
// ten most used triggers. Everything is read from the usage tracker on each request and
// announced again whenever the tracker changes.
class StatsSettingsTab final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(bool hasChartData READ hasChartData NOTIFY changed)
    // One map per day, oldest first: weekday, count, fraction.
    Q_PROPERTY(QVariantList chartBars READ chartBarsData NOTIFY changed)
    // The vertical axis marks, from 0 up to the axis maximum.
    Q_PROPERTY(QVariantList axisMarks READ axisMarksData NOTIFY changed)
    // One map per ranked trigger: rank ("1."), trigger (":smile:"), count.
    Q_PROPERTY(QVariantList topTriggers READ topTriggersData NOTIFY changed)
    Q_PROPERTY(bool hasTopTriggers READ hasTopTriggers NOTIFY changed)

public:
    static constexpr int ChartDays = 7;
    static constexpr int TopTriggerLimit = 10;

    StatsSettingsTab(UsageTracker& tracker, TriggerCharacterSetting& trigger, QObject* parent = nullptr);

    // Round marks for counts up to `maximum`: 0 and a few steps of 1, 2 or 5 times a power
    // of ten, the last at or above the maximum.
    static QList<qint64> axisMarks(qint64 maximum);

    QString totalText() const;
    QString todayText() const;
    bool hasChartData() const;
    QList<ChartBar> chartBars() const;
    QVariantList chartBarsData() const;
    QVariantList axisMarksData() const;
    QVariantList topTriggersData() const;
    bool hasTopTriggers() const;
    // Announces every figure again, as after a change: the day may have changed since.
    Q_INVOKABLE void refresh() { emit changed(); }

signals:
    void changed();

private:
    UsageTracker& m_tracker;
    TriggerCharacterSetting& m_trigger;
};

} // namespace quorvel
