#include "CommandLine.h"

#include "app/Preferences.h"
#include "app/Version.h"
#include "base/Log.h"
#include "data/SnippetStore.h"
#include "platform/common/SystemClock.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <variant>

namespace quorvel {

namespace {
constexpr qsizetype kDefaultLimit = 8;

const char* const kUsage = R"(Usage: quorvel [--ibus | COMMAND]

Without a command, starts the desktop program.

  --ibus                    start as IBus asks for Quorvel's input method: when Quorvel
                            already runs, exit at once, since that one serves it

Commands:
  search QUERY [--limit N]  print the best matches for QUERY (8 unless N is given), one
                            per line: replacement, trigger and name, separated by tabs
  import FILE               add the snippets of FILE whose triggers are new; records with
                            an empty trigger, whitespace, a control character or any of
                            : ; / in it, more than 64 characters in it, or a replacement
                            over 1 MB are skipped, as is a trigger seen earlier in FILE;
                            FILE may hold at most 50 MB
  export FILE               write your snippets to FILE
  --version                 print the version
  --help                    print this help

In search results a tab, a line break or a backslash inside a field is written as \t, \n
or \\, so that every result stays on one line.
)";

bool isCommand(const char* word)
{
    for (const char* command : { "search", "import", "export", "--version", "-v", "--help", "-h" }) {
        if (std::strcmp(word, command) == 0)
            return true;
    }
    return false;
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
    err() << message << "\n" << kUsage;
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

QString countOf(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" snippet") : QStringLiteral(" snippets"));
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
            return usageError(QStringLiteral("--limit needs a whole number of 0 or more."));
        args.remove(option, 2);
    }
    if (args.size() != 1)
        return usageError(QStringLiteral("search takes one query; quote it if it holds spaces."));
    request.query = args.first();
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

int exportFile(const SnippetStore& store, const QString& file)
{
    const Result<> written = store.exportSnippets(file);
    if (!written) {
        err() << written.error() << '\n';
        return 1;
    }
    out() << "Exported " << countOf(store.userSnippets().size()) << '\n';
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
        return usageError(QStringLiteral("%1 takes one file.").arg(command));
    }
    SystemClock clock;
    SnippetStore store(clock, Preferences::appSupportDirectory(), SnippetStore::resourcesDirectory());
    if (request)
        return search(store, *request);
    if (command == QLatin1String("import"))
        return importFile(store, args.first());
    return exportFile(store, args.first());
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(1);
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out() << "Quorvel " << version::Short << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << kUsage;
        return 0;
    }
    // Load and save lines go to standard error: standard output carries the results.
    setLogSink([](const QString& line) { err() << line << '\n' << Qt::flush; });
    const int exitCode = runStoreCommand(command, arguments.mid(2));
    setLogSink({});
    return exitCode;
}
} // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    if (argc < 2 || !isCommand(argv[1]))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::Short));
    const int exitCode = run(QCoreApplication::arguments());
    out().flush();
    err().flush();
    return exitCode;
}

} // namespace quorvel
