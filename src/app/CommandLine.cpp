#include "CommandLine.h"

#include "app/Translations.h"
#include "base/Log.h"
#include "base/Version.h"
#include "data/SnippetStore.h"
#include "platform/common/JsonUserDefaults.h"
#include "platform/common/SystemClock.h"
#include "preferences/Preferences.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <variant>

namespace quorvel {

namespace {
constexpr qsizetype kDefaultLimit = 8;

QString usage()
{
    // One text per section, so that a change to one leaves the others translated.
    return QStringList {
        QCoreApplication::translate("CommandLine", R"(Usage: quorvel [--ibus]
       quorvel COMMAND [ARGUMENTS] [--verbose]

Without a command, starts the desktop program. When it is already running, its
settings window opens instead.

  --ibus                    start as IBus asks for Quorvel's input method: when Quorvel
                            already runs, exit at once, since that one serves it
)"),
        QCoreApplication::translate("CommandLine", R"(Commands:
  search QUERY [--limit N]  print the best matches for QUERY (8 unless N is given), one
                            per line: replacement, trigger and name, separated by tabs;
                            QUERY may be several words ("thumbs down"), and names are in
                            your language where Quorvel has them
  import FILE               add the snippets of FILE whose triggers are new; records with
                            an empty trigger, whitespace, a control character or any of
                            : ; / in it, more than 64 characters in it, or a replacement
                            over 1 MB are skipped, as is a trigger seen earlier in FILE;
                            FILE may hold at most 50 MB
  export FILE               write your snippets to FILE
  --version                 print the version
  --help                    print this help
)"),
        QCoreApplication::translate("CommandLine", R"(Options:
  --verbose                 also print what the commands load and save, on standard error

In search results a tab, a line break or a backslash inside a field is written as \t, \n
or \\, so that every result stays on one line.
)"),
        QCoreApplication::translate("CommandLine", R"(Files:
  ~/.local/share/Quorvel/user-snippets.json   your snippets
  ~/.local/share/Quorvel/usage-counts.json    how often each shortcode was used
  ~/.local/share/Quorvel/usage-stats.json     the last 10,000 insertions, for statistics
  ~/.config/Quorvel/preferences.json          the settings
  ~/.config/autostart/quorvel.desktop         present while "Launch at login" is on
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.lock       held by the running program
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.socket     where a second start reaches it
)"),
        QCoreApplication::translate("CommandLine", R"(Environment:
  XDG_DATA_HOME, XDG_CONFIG_HOME  replace ~/.local/share and ~/.config above
  XDG_RUNTIME_DIR                 the folder of the lock and the socket
  DISPLAY, WAYLAND_DISPLAY        the desktop session the program runs in
  QT_QPA_PLATFORM                 Qt's windowing platform (xcb, wayland)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                                  the language of the texts and the date formats
  QUORVEL_RESOURCES_DIR           another folder of built-in emoji and kaomoji data
)"),
        QCoreApplication::translate("CommandLine", R"(Exit status:
  0  success, or the running program was asked to show its settings
  1  the command failed (a file could not be read or written), or the program could not
     start or reach the one already running
  2  the command line was not understood
)"),
    }
        .join(u'\n');
}

// Arguments that start the desktop program rather than a command.
bool isDesktopArgument(const char* word)
{
    return std::strcmp(word, "--ibus") == 0 || std::strcmp(word, "--verbose") == 0;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString& message)
{
    err() << "quorvel: " << message << '\n'
          << QCoreApplication::translate("CommandLine", "Run \"quorvel --help\" to see what it understands.") << '\n';
    err().flush();
    return 2;
}

// Keeps each field on its line and the columns apart.
QString escaped(QString field)
{
    return field.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'\t', QLatin1String("\\t"))
        .replace(u'\n', QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\r"));
}

QString exportedText(qsizetype count)
{
    if (count == 1)
        return QCoreApplication::translate("CommandLine", "Exported 1 snippet");
    return QCoreApplication::translate("CommandLine", "Exported %1 snippets").arg(count);
}

struct SearchRequest {
    QString query;
    qsizetype limit = kDefaultLimit;
};

// The query and limit of "search QUERY [--limit N]", or the exit code of a usage error.
std::variant<SearchRequest, int> parseSearch(QStringList args)
{
    SearchRequest request;
    const qsizetype option = args.indexOf(QStringLiteral("--limit"));
    if (option >= 0) {
        bool valid = false;
        request.limit = option + 1 < args.size() ? args[option + 1].toLongLong(&valid) : 0;
        if (!valid || request.limit < 0)
            return usageError(QCoreApplication::translate("CommandLine", "--limit needs a whole number of 0 or more."));
        args.remove(option, 2);
    }
    if (args.isEmpty())
        return usageError(QCoreApplication::translate("CommandLine", "search needs a query."));
    // Words given apart are one query, as if quoted: search thumbs down.
    request.query = args.join(u' ');
    return request;
}

int search(SnippetStore& store, const SearchRequest& request)
{
    for (const Snippet& snippet : store.search(request.query, request.limit))
        out() << escaped(snippet.replacement) << '\t' << escaped(snippet.trigger) << '\t' << escaped(snippet.name)
              << '\n';
    return 0;
}

// A failure is the store's whole sentence ("Import failed: ...", "Could not save: ...").
int importFile(SnippetStore& store, const QString& file)
{
    const Result<snippetImport::Summary> imported = store.importSnippets(file);
    if (!imported) {
        err() << imported.error() << '\n';
        return 1;
    }
    out() << imported.value().text() << '\n';
    return 0;
}

int exportFile(SnippetStore& store, const QString& file)
{
    const Result<> written = store.exportSnippets(file);
    if (!written) {
        err() << written.error() << '\n';
        return 1;
    }
    out() << exportedText(store.userSnippets().size()) << '\n';
    return 0;
}

int runStoreCommand(const QString& command, const QStringList& args)
{
    std::optional<SearchRequest> request;
    if (command == QLatin1String("search")) {
        std::variant<SearchRequest, int> parsed = parseSearch(args);
        if (const int* exitCode = std::get_if<int>(&parsed))
            return *exitCode;
        request = std::get<SearchRequest>(std::move(parsed));
    } else if (args.size() != 1) {
        return usageError(QCoreApplication::translate("CommandLine", "%1 takes one file.").arg(command));
    }
    SystemClock clock;
    JsonUserDefaults defaults;
    // The snippets where the program keeps them, also when the user moved them.
    const QString snippetsFolder = Preferences(defaults).snippetsFolder().value_or(QString());
    if (request) {
        SnippetStore store(clock, Preferences::appSupportDirectory(), SnippetStore::resourcesDirectory(),
            snippetsFolder, SnippetStore::Use::OneSearch);
        store.localiseEmoji(QLocale().uiLanguages());
        return search(store, *request);
    }
    SnippetStore store(clock, Preferences::appSupportDirectory(), SnippetStore::resourcesDirectory(), snippetsFolder);
    store.waitForUserSnippets();
    if (command == QLatin1String("import"))
        return importFile(store, args.first());
    return exportFile(store, args.first());
}

bool isStoreCommand(const QString& word)
{
    return word == QLatin1String("search") || word == QLatin1String("import") || word == QLatin1String("export");
}

int run(QStringList arguments)
{
    // Load and save lines only when asked, and then on standard error: standard output carries the results.
    const bool verbose = arguments.removeAll(QStringLiteral("--verbose")) > 0;
    const QString command = arguments.value(1);
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out() << "Quorvel " << version::Short << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << usage();
        return 0;
    }
    if (!isStoreCommand(command)) {
        const QString message = command.startsWith(u'-')
            ? QCoreApplication::translate("CommandLine", "unknown option \"%1\"").arg(command)
            : QCoreApplication::translate("CommandLine", "unknown command \"%1\"").arg(command);
        return usageError(message);
    }
    if (verbose)
        logVerbosely();
    setLogSink([verbose](const QString& line) {
        if (verbose)
            err() << line << '\n' << Qt::flush;
    });
    const int exitCode = runStoreCommand(command, arguments.mid(2));
    setLogSink({});
    return exitCode;
}
} // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    if (std::all_of(argv + 1, argv + argc, isDesktopArgument))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::Short));
    installTranslations(app);
    const int exitCode = run(QCoreApplication::arguments());
    out().flush();
    err().flush();
    return exitCode;
}

} // namespace quorvel
