#pragma once

#include <QByteArray>

// Update feeds as the update server would serve them.
namespace quorvel::test::feeds {

// Versions 1.1.0, 1.9 and 1.10.0, one without a version and one whose only link is plain
// http; the newest acceptable one is 1.10.0 ("1.10").
inline QByteArray withUpdate()
{
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Quorvel</title>
    <item>
      <title>Version 1.1</title>
      <sparkle:version>1.1.0</sparkle:version>
      <sparkle:shortVersionString>1.1</sparkle:shortVersionString>
      <link>https://quorvel.app/download/1.1</link>
    </item>
    <item>
      <title>Version 1.10</title>
      <description><![CDATA[<h2>New</h2><ul><li>Faster search</li><li>Snippet &amp; folder import</li></ul>]]></description>
      <sparkle:releaseNotesLink>https://quorvel.app/notes/1.10</sparkle:releaseNotesLink>
      <enclosure url="https://quorvel.app/files/quorvel-1.10.0.tar.gz" length="1234"
                 type="application/octet-stream" sparkle:version="1.10.0" sparkle:shortVersionString="1.10"/>
    </item>
    <item>
      <title>Version 1.9</title>
      <sparkle:version>1.9</sparkle:version>
      <description>Plain notes
on two lines</description>
      <link>https://quorvel.app/download/1.9</link>
    </item>
    <item>
      <title>No version</title>
      <link>https://quorvel.app/download/none</link>
    </item>
    <item>
      <title>Version 9.0 over plain http</title>
      <sparkle:version>9.0</sparkle:version>
      <link>http://quorvel.app/download/9.0</link>
    </item>
  </channel>
</rss>
)");
}

// Only versions up to 1.2.0.
inline QByteArray withoutUpdate()
{
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Quorvel</title>
    <item>
      <sparkle:version>1.2.0</sparkle:version>
      <link>https://quorvel.app/download/1.2</link>
    </item>
    <item>
      <sparkle:version>1.2.0-rc.1</sparkle:version>
      <link>https://quorvel.app/download/1.2rc1</link>
    </item>
  </channel>
</rss>
)");
}

// One version, 2.0, whose description holds the given notes as they are.
inline QByteArray withNotes(const QByteArray& notes)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <item>
      <sparkle:version>2.0</sparkle:version>
      <description><![CDATA[)"
        + notes + R"(]]></description>
      <link>https://quorvel.app/download/2.0</link>
    </item>
  </channel>
</rss>
)";
}

// Cut off in the middle of an item.
inline QByteArray malformed()
{
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <item>
      <sparkle:version>3.0</sparkle:version>
      <link>https://quorvel.app/download/3.0</li)");
}

} // namespace quorvel::test::feeds
