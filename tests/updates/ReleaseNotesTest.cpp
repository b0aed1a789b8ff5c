#include "updates/ReleaseNotes.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ReleaseNotesTest, HtmlBecomesReadablePlainText)
{
    const std::pair<const char*, const char*> cases[] = {
        { "<h2>New</h2><ul><li>Faster search</li><li>Snippet &amp; folder import</li></ul>",
            "New\n\n• Faster search\n• Snippet & folder import" },
        { "<p>One</p><p>Two</p>", "One\n\nTwo" },
        { "<P>One</P>Two<BR/>Three", "One\n\nTwo\nThree" },
        { "<p>Line one<br>Line two<br><br>after</p>", "Line one\nLine two\n\nafter" },
        { "<p>  lots   of\n\n space </p>", "lots of space" },
        { "<b>bold</b> and <i>italic</i>, <a href=\"https://x\">linked</a>", "bold and italic, linked" },
        { "<p>One<blockquotes>two</blockquotes></p>", "Onetwo" },
        { "<table><tr><th>Key</th><th>Does</th></tr><tr><td>Tab</td><td>inserts</td></tr></table>",
            "Key Does\nTab inserts" },
        { "<p>Code:</p><pre>  x = 1\n  y = 2</pre><p>after</p>", "Code:\n\n  x = 1\n  y = 2\n\nafter" },
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(plainReleaseNotes(QString::fromUtf8(html)), QString::fromUtf8(text)) << html;
}

TEST(ReleaseNotesTest, WhatIsNotTextForTheReaderIsLeftOut)
{
    const std::pair<const char*, const char*> cases[] = {
        { "<!DOCTYPE html><style>p { color: red }</style><p>Shown<!-- not <p>this</p> --></p>", "Shown" },
        { "<p>Shown</p><script>document.write('<p>not this</p>')</script><p>too</p>", "Shown\n\ntoo" },
        { "<title>Page</title><?xml version=\"1.0\"?><p>Shown</p>", "Shown" },
        // A '>' inside a quoted attribute value does not end the tag.
        { "<p><a href=\"x>y\" title='a>b'>Link</a> text</p>", "Link text" },
        { "<p>a\x01"
          "b\x7f"
          "c</p>",
            "abc" },
        // Cut short: an unfinished tag, comment or script hides only what follows it.
        { "<p>Text<b", "Text" },
        { "<p>Text</p><!-- open", "Text" },
        { "<p>Text</p><script>while (1) {}", "Text" },
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(plainReleaseNotes(QString::fromUtf8(html)), QString::fromUtf8(text)) << html;
}

TEST(ReleaseNotesTest, EntitiesAreDecodedAndStrayMarksKept)
{
    const std::pair<const char*, const char*> cases[] = {
        { "<p>&lt;tag&gt; &quot;q&quot; &apos;a&apos; &#38; &#x1F600; &hellip;</p>", "<tag> \"q\" 'a' & 😀 …" },
        { "<p>&bogus; &amp and &#; &#xZZ;</p>", "&bogus; &amp and &#; &#xZZ;" },
        { "<p>&#0; &#xD800; &#x110000;</p>", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD" },
        { "<p>a < b, c<3 and 1 <= 2</p>", "a < b, c<3 and 1 <= 2" },
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(plainReleaseNotes(QString::fromUtf8(html)), QString::fromUtf8(text)) << html;
}

TEST(ReleaseNotesTest, NotesThatAreNotHtmlKeepTheirLines)
{
    EXPECT_EQ(plainReleaseNotes(QStringLiteral("  Plain notes\non two lines\n")), u"Plain notes\non two lines");
    EXPECT_EQ(plainReleaseNotes(QString()), u"");
}

TEST(ReleaseNotesTest, LongNotesAreCutWithAnEllipsis)
{
    const QString plain(MaximumReleaseNotesLength * 2, u'x');
    const QString html = QStringLiteral("<p>") + plain;
    for (const QString& notes : { plain, html }) {
        const QString shown = plainReleaseNotes(notes);
        EXPECT_EQ(shown.size(), MaximumReleaseNotesLength + 1);
        EXPECT_TRUE(shown.endsWith(u"x…"));
    }
    // A character outside the basic plane is never cut in half.
    const QString faces = QStringLiteral("<p>x") + QString::fromUtf8("😀").repeated(MaximumReleaseNotesLength);
    const QString shown = plainReleaseNotes(faces);
    EXPECT_EQ(shown.size(), MaximumReleaseNotesLength);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("😀…")));
}

} // namespace
} // namespace quorvel
