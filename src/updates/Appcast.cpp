#include "Appcast.h"

#include "VersionCompare.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace quorvel {

namespace {

// The XML namespace appcast feeds have always given their version elements; the feed the
// maker publishes uses it, so it stays as the format spells it.
const QString kVersionNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

// What one <item> holds before it is checked.
struct RawItem {
    QString title;
    QString version;
    QString shortVersion;
    QString description;
    QString releaseNotesLink;
    QString link;
    QString enclosureUrl;
};

bool isVersionElement(const QXmlStreamReader& xml, QStringView name)
{
    return xml.namespaceUri() == kVersionNamespace && xml.name() == name;
}

bool isPlain(const QXmlStreamReader& xml, QStringView name)
{
    return xml.namespaceUri().isEmpty() && xml.name() == name;
}

void readEnclosure(QXmlStreamReader& xml, RawItem& item)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    item.enclosureUrl = attributes.value(QString(), QStringLiteral("url")).toString().trimmed();
    if (item.version.isEmpty())
        item.version = attributes.value(kVersionNamespace, QStringLiteral("version")).toString().trimmed();
    if (item.shortVersion.isEmpty())
        item.shortVersion
            = attributes.value(kVersionNamespace, QStringLiteral("shortVersionString")).toString().trimmed();
    xml.skipCurrentElement();
}

QString readText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

void readItemChild(QXmlStreamReader& xml, RawItem& item)
{
    if (isPlain(xml, u"title"))
        item.title = readText(xml);
    else if (isPlain(xml, u"description"))
        item.description = readText(xml);
    else if (isPlain(xml, u"link"))
        item.link = readText(xml);
    else if (isPlain(xml, u"enclosure"))
        readEnclosure(xml, item);
    else if (isVersionElement(xml, u"version"))
        item.version = readText(xml);
    else if (isVersionElement(xml, u"shortVersionString"))
        item.shortVersion = readText(xml);
    else if (isVersionElement(xml, u"releaseNotesLink"))
        item.releaseNotesLink = readText(xml);
    else
        xml.skipCurrentElement();
}

RawItem readItem(QXmlStreamReader& xml)
{
    RawItem item;
    while (xml.readNextStartElement())
        readItemChild(xml, item);
    return item;
}

QUrl allowedUrl(const QString& text, const UpdateUrlPolicy& policy)
{
    const QUrl url(text, QUrl::StrictMode);
    return policy.allows(url) ? url : QUrl();
}

std::optional<AppcastItem> checkedItem(const RawItem& raw, const UpdateUrlPolicy& policy)
{
    AppcastItem item;
    item.title = raw.title;
    item.version = raw.version.isEmpty() ? raw.shortVersion : raw.version;
    item.displayVersion = raw.shortVersion.isEmpty() ? raw.version : raw.shortVersion;
    item.releaseNotes = raw.description;
    item.releaseNotesUrl = allowedUrl(raw.releaseNotesLink, policy);
    item.downloadUrl = allowedUrl(raw.link, policy);
    if (item.downloadUrl.isEmpty())
        item.downloadUrl = allowedUrl(raw.enclosureUrl, policy);
    if (item.version.isEmpty() || item.downloadUrl.isEmpty())
        return std::nullopt;
    return item;
}

void readChannel(QXmlStreamReader& xml, Appcast& appcast, const UpdateUrlPolicy& policy)
{
    while (xml.readNextStartElement()) {
        if (isPlain(xml, u"title")) {
            appcast.title = readText(xml);
        } else if (isPlain(xml, u"item")) {
            if (auto item = checkedItem(readItem(xml), policy))
                appcast.items.push_back(std::move(*item));
        } else {
            xml.skipCurrentElement();
        }
    }
}

} // namespace

AppcastParseResult parseAppcast(const QByteArray& data, const UpdateUrlPolicy& policy)
{
    QXmlStreamReader xml(data);
    Appcast appcast;
    bool sawChannel = false;
    if (xml.readNextStartElement() && isPlain(xml, u"rss")) {
        while (xml.readNextStartElement()) {
            if (isPlain(xml, u"channel") && !sawChannel) {
                sawChannel = true;
                readChannel(xml, appcast, policy);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Whatever follows must still be well-formed.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return { std::nullopt,
            QCoreApplication::translate("Appcast", "it is not well-formed XML (line %1)").arg(xml.lineNumber()) };
    if (!sawChannel)
        return { std::nullopt, QCoreApplication::translate("Appcast", "it is not an RSS feed with a channel") };
    return { std::move(appcast), QString() };
}

std::optional<AppcastItem> newestItemAbove(const Appcast& appcast, const QString& currentVersion)
{
    const AppcastItem* best = nullptr;
    for (const AppcastItem& item : appcast.items) {
        if (compareVersions(item.version, currentVersion) <= 0)
            continue;
        if (!best || compareVersions(item.version, best->version) > 0)
            best = &item;
    }
    return best ? std::optional<AppcastItem>(*best) : std::nullopt;
}

} // namespace quorvel
