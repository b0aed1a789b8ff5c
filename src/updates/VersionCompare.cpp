#include "VersionCompare.h"

#include <QList>
#include <QStringView>

#include <compare>

namespace quorvel {

namespace {

struct ParsedVersion {
    QList<QStringView> numbers; // digit runs of the release part, leading zeros kept
    QList<QStringView> suffix; // digit and letter runs of the pre-release part
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Runs of digits and runs of letters; every other character only separates them.
QList<QStringView> runsOf(QStringView text)
{
    QList<QStringView> runs;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const bool digits = isDigit(text[i]);
        const qsizetype start = i;
        while (i < text.size() && text[i].isLetterOrNumber() && isDigit(text[i]) == digits)
            ++i;
        runs.append(text.sliced(start, i - start));
    }
    return runs;
}

ParsedVersion parse(QStringView text)
{
    text = text.trimmed();
    // Build metadata ("+45") does not take part in the order.
    if (const qsizetype plus = text.indexOf(u'+'); plus >= 0)
        text = text.first(plus);
    if (text.startsWith(u'v') || text.startsWith(u'V'))
        text = text.sliced(1);
    ParsedVersion parsed;
    qsizetype i = 0;
    while (i < text.size() && isDigit(text[i])) {
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        parsed.numbers.append(text.sliced(start, i - start));
        if (i + 1 < text.size() && text[i] == u'.' && isDigit(text[i + 1]))
            ++i;
        else
            break;
    }
    parsed.suffix = runsOf(text.sliced(i));
    return parsed;
}

// Numeric order of digit runs of any length: no overflow for long build numbers.
std::strong_ordering compareNumbers(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == u'0')
        a = a.sliced(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.sliced(1);
    if (a.size() != b.size())
        return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

std::strong_ordering compareRuns(QStringView a, QStringView b)
{
    const bool aNumber = isDigit(a.front());
    const bool bNumber = isDigit(b.front());
    if (aNumber && bNumber)
        return compareNumbers(a, b);
    if (aNumber != bNumber)
        return aNumber ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.compare(b, Qt::CaseInsensitive) <=> 0;
}

std::strong_ordering compareReleases(const ParsedVersion& a, const ParsedVersion& b)
{
    static const QString zero = QStringLiteral("0");
    const qsizetype count = std::max(a.numbers.size(), b.numbers.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView x = i < a.numbers.size() ? a.numbers[i] : QStringView(zero);
        const QStringView y = i < b.numbers.size() ? b.numbers[i] : QStringView(zero);
        if (const auto order = compareNumbers(x, y); order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

std::strong_ordering compareSuffixes(const QList<QStringView>& a, const QList<QStringView>& b)
{
    // No suffix is the release itself, above every pre-release of it.
    if (a.isEmpty() || b.isEmpty())
        return b.size() <=> a.size();
    const qsizetype count = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (const auto order = compareRuns(a[i], b[i]); order != 0)
            return order;
    }
    return a.size() <=> b.size();
}

} // namespace

int compareVersions(const QString& left, const QString& right)
{
    const ParsedVersion a = parse(left);
    const ParsedVersion b = parse(right);
    auto order = compareReleases(a, b);
    if (order == 0)
        order = compareSuffixes(a.suffix, b.suffix);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace quorvel
