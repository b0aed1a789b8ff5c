// Writes a user-snippets.json of COUNT snippets made as the data benchmarks make them, for
// the benchmarks that start the program itself.
//
//   bench_snippet_file COUNT FILE
#include "SnippetCollection.h"
#include "data/SnippetFormats.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_snippet_file COUNT FILE\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes
        = quorvel::formats::encodeSnippets(quorvel::bench::userSnippets(count), quorvel::formats::Layout::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_snippet_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
