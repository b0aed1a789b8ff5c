#pragma once

#include "UpdateUrlPolicy.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace quorvel {

// One released version as the update feed describes it.
struct AppcastItem {
    QString title;
    // The version compared with ours ("sparkle:version", else the display version).
    QString version;
    // The version as shown to people ("sparkle:shortVersionString", else the version).
    QString displayVersion;
    // The item's description: release notes as HTML or plain text; may be empty.
    QString releaseNotes;
    // A page with the release notes, when the feed links to one instead.
    QUrl releaseNotesUrl;
    // The page the browser opens to download this version: the item's link, else its
    // enclosure's address.
    QUrl downloadUrl;

    friend bool operator==(const AppcastItem&, const AppcastItem&) = default;
};

struct Appcast {
    QString title;
    std::vector<AppcastItem> items;
};

// The result of reading a feed: the feed, or why it could not be read.
struct AppcastParseResult {
    std::optional<Appcast> appcast;
    QString error;
};

// Reads an RSS 2.0 feed whose items carry their versions in the appcast version namespace, as
// elements or as attributes of the enclosure. Items without a version, or without a download
// address the policy allows, are left out; addresses the policy refuses are dropped.
AppcastParseResult parseAppcast(const QByteArray& xml, const UpdateUrlPolicy& policy);

// The item with the highest version above `currentVersion`, if any.
std::optional<AppcastItem> newestItemAbove(const Appcast& appcast, const QString& currentVersion);

} // namespace quorvel
