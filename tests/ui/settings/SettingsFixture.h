#pragma once

#include "data/DataFixture.h"
#include "data/SnippetStore.h"
#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"
#include "support/LogCapture.h"
#include "ui/settings/FileDialogs.h"
#include "updates/UpdaterService.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace quorvel::test {

// File panels that answer what the test decided, and remember what they were asked.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<QString> nextAnswer;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QStringList folderRequests;

    std::optional<QString> openFile(const FileDialogRequest& request) override
    {
        openRequests.append(request);
        return nextAnswer;
    }
    std::optional<QString> saveFile(const FileDialogRequest& request) override
    {
        saveRequests.append(request);
        return nextAnswer;
    }
    std::optional<QString> chooseFolder(const QString& title) override
    {
        folderRequests.append(title);
        return nextAnswer;
    }
};

// A fake desktop, a snippet store over temporary files with three emoji and two kaomoji
// built in, an update service that is never set up, and the log lines written.
class SettingsFixture {
public:
    SettingsFixture()
    {
        files.writeResource(QStringLiteral("emoji-data.json"),
            dataFileJson(
                { record(QStringLiteral("smile")), record(QStringLiteral("wave")), record(QStringLiteral("heart")) }));
        files.writeResource(QStringLiteral("kaomoji-data.json"),
            dataFileJson({ record(QStringLiteral("shrug")), record(QStringLiteral("tableflip")) }));
        store = std::make_unique<SnippetStore>(desktop.clock(), files.data(), files.resources());
        store->waitForUserSnippets();
        log.clear(); // the store's loading lines
    }

    Platform platform() { return desktop.platform(); }

    fake::FakeDesktop desktop;
    DataFixture files;
    std::unique_ptr<SnippetStore> store;
    // A loopback address, so that a check started by a test never leaves the machine.
    UpdaterService updates { QStringLiteral("https://127.0.0.1:1/appcast.xml") };
    ScriptedFileDialogs fileDialogs;
    LogCapture log;
};

} // namespace quorvel::test
