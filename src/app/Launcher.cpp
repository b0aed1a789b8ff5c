// The quorvel command. Its commands (search, import, export) need Qt's core alone; the
// desktop program, with the windowing, QML and input-method libraries, is a module loaded
// only when it starts, so that a command does not wait for the loader to map and bind them.
#include "app/CommandLine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using DesktopMain = int (*)(int, char**);

std::string executableFolder()
{
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return ".";
    const std::string executable(path, static_cast<size_t>(size));
    return executable.substr(0, executable.rfind('/'));
}

// Installed, the module is in lib/quorvel beside bin/; in the build tree, beside the command.
DesktopMain loadDesktopProgram(std::string* error)
{
    const std::string folder = executableFolder();
    const std::string installed = folder + "/" QUORVEL_DESKTOP_MODULE;
    for (const std::string& path : { installed, folder + "/quorvel-desktop.so" }) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = module ? ::dlsym(module, "quorvelDesktopMain") : nullptr;
        if (!entry) {
            *error = ::dlerror();
            return nullptr;
        }
        return reinterpret_cast<DesktopMain>(entry);
    }
    *error = installed + " is missing";
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Commands run before any GUI object exists, so they need no display.
    if (const std::optional<int> exitCode = quorvel::runCommandLine(argc, argv))
        return *exitCode;
    std::string error;
    const DesktopMain desktopMain = loadDesktopProgram(&error);
    if (!desktopMain) {
        std::fprintf(stderr, "Quorvel cannot start: %s\n", error.c_str());
        return 1;
    }
    return desktopMain(argc, argv);
}
