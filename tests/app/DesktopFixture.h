#pragma once

#include "app/AppDelegate.h"
#include "app/RecordingShell.h"
#include "platform/fake/FakeDesktop.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace quorvel::test {

// The whole program on the fake desktop: a delegate over a small snippet set, an editor
// in front with an empty focused text field whose caret reports its bounds.
//
// The snippets: emoji smile 😄, smiley 😃, thumbsup 👍 and cat1 to cat10 🐱; the kaomoji
// shrug; the user snippets sig ("Best regards") and clip ("[{{clipboard}}]").
class DesktopFixture {
public:
    static constexpr double CharacterWidth = 8;
    static inline const Rect FieldFrame { 120, 140, 400, 24 };

    // With an input method, the desktop offers that channel beside the keyboard hook.
    explicit DesktopFixture(bool withInputMethod = false)
    {
        if (withInputMethod)
            desktop.addInputMethod();
        writeResources();
        editor = desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
        field = addField(editor);
        delegate = std::make_unique<AppDelegate>(desktop.platform(), shell, home.dataFolder(), resources.path());
        addUserSnippet(QStringLiteral("sig"), QStringLiteral("Best regards"));
        addUserSnippet(QStringLiteral("clip"), QStringLiteral("[{{clipboard}}]"));
    }

    // Launch as a user who has granted the permission: the monitor runs a second later.
    void launch()
    {
        desktop.userDefaults().setBoolean(prefkeys::HasCompletedOnboarding, true);
        delegate->applicationDidFinishLaunching();
        desktop.advance(std::chrono::milliseconds(1000));
    }

    // A text field focused in the application, its caret bounds one character cell per position.
    std::shared_ptr<fake::FakeElement> addField(
        const std::shared_ptr<fake::FakeApplication>& application, Role role = Role::TextField)
    {
        auto created = desktop.addTextField(application, role);
        created->setFrame(FieldFrame);
        created->setBoundsForRange([](TextRange range) {
            return std::optional<Rect>(
                Rect { FieldFrame.x + CharacterWidth * double(range.location), FieldFrame.y + 3, 2, 18 });
        });
        return created;
    }

    // Where the panel goes for a caret after `characters` UTF-16 units, with `results` rows.
    static Rect panelFrameAt(long long characters, int results)
    {
        const double height = 64 + 36 * std::min(results, 8);
        const double caretBottom = FieldFrame.y + 3 + 18;
        return { FieldFrame.x + CharacterWidth * double(characters), caretBottom + 4, 320, height };
    }

    bool popupShown() const { return shell.surface && shell.surface->isVisible(); }
    AutocompleteViewModel& viewModel() { return delegate->autocompleteViewModel(); }
    qint64 uses(const QString& trigger)
    {
        return delegate->snippetStore().usageTracker()->usageCounts().value(trigger);
    }

    fake::FakeDesktop desktop;
    TempHome home;
    QTemporaryDir resources;
    RecordingShell shell;
    std::unique_ptr<AppDelegate> delegate;
    std::shared_ptr<fake::FakeApplication> editor;
    std::shared_ptr<fake::FakeElement> field;

    void addUserSnippet(const QString& trigger, const QString& replacement)
    {
        Snippet snippet;
        snippet.id = newSnippetId();
        snippet.name = trigger;
        snippet.trigger = trigger;
        snippet.replacement = replacement;
        snippet.category = QStringLiteral("Custom");
        delegate->snippetStore().addSnippet(snippet);
    }

private:
    void writeResources()
    {
        QString cats;
        for (int i = 1; i <= 10; ++i)
            cats += QStringLiteral(
                R"(,{"name":"cat %1","trigger":"cat%1","replacement":"🐱","keywords":[],"category":"Animals"})")
                        .arg(i);
        write(QStringLiteral("emoji-data.json"),
            QStringLiteral(
                R"([{"name":"grinning face with smiling eyes","trigger":"smile","replacement":"😄","keywords":["happy"],"category":"Smileys"},)"
                R"({"name":"grinning face with big eyes","trigger":"smiley","replacement":"😃","keywords":["happy"],"category":"Smileys"},)"
                R"({"name":"thumbs up","trigger":"thumbsup","replacement":"👍","keywords":["yes"],"category":"People"})")
                + cats + QStringLiteral("]"));
        write(QStringLiteral("kaomoji-data.json"),
            QStringLiteral(
                R"([{"name":"shrug","trigger":"shrug","replacement":"¯\\_(ツ)_/¯","keywords":["whatever"],"category":"Kaomoji"}])"));
    }

    void write(const QString& name, const QString& json)
    {
        QFile file(QDir(resources.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(json.toUtf8());
    }
};

} // namespace quorvel::test
