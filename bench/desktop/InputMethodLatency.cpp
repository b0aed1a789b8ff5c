// How long the running program takes, seen from outside on a real X desktop: keys go in
// through XTest, the popup is watched through the server's own events (MapNotify on the root,
// XDamage on the popup) and the text through the file the focused terminal writes what it
// receives to (watched with inotify). It prints figures and asserts none; the driver script
// bench/desktop/input-method-latency sets the desktop up and runs it once per channel and
// application.
//
//   bench_input_method_latency --label TEXT --file FILE [--pid PID] [--tries N] [--cancel] [--trace]
//   bench_input_method_latency --header
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The shortcode typed after the trigger, and what picking its first candidate inserts.
constexpr const char* Shortcode = "smile";
const std::string Inserted = "\xF0\x9F\x98\x84"; // U+1F604

// Long enough for the slowest path seen; a try that takes longer counts as missed.
constexpr auto ShowTimeout = 1000ms;
constexpr auto RedrawTimeout = 500ms;
constexpr auto TextTimeout = 1500ms;
// No popup event for this long: its drawing for the key is done, and the next key is not
// mistaken for the tail of this one's.
constexpr auto Quiet = 50ms;
constexpr auto SettleCap = 500ms;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Options {
    std::string label;
    std::string file;
    long pid = 0;
    int tries = 30;
    bool cancel = false;
    bool trace = false;
    bool header = false;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--label" && hasValue)
            options.label = argv[++i];
        else if (argument == "--file" && hasValue)
            options.file = argv[++i];
        else if (argument == "--pid" && hasValue)
            options.pid = std::strtol(argv[++i], nullptr, 10);
        else if (argument == "--tries" && hasValue)
            options.tries = std::max(1, static_cast<int>(std::strtol(argv[++i], nullptr, 10)));
        else if (argument == "--cancel")
            options.cancel = true;
        else if (argument == "--trace")
            options.trace = true;
        else if (argument == "--header")
            options.header = true;
        else
            return std::nullopt;
    }
    if (!options.header && options.file.empty())
        return std::nullopt;
    return options;
}

// What was seen, and when it was taken off the connection or the file.
struct Sighting {
    // Exposed: the server showed the window with what was beneath it, before the program drew.
    enum class Kind { Mapped, Moved, Exposed, Drawn, Unmapped, Text };
    Kind kind;
    Clock::time_point at;
};

const char* nameOf(Sighting::Kind kind)
{
    switch (kind) {
    case Sighting::Kind::Mapped:
        return "mapped";
    case Sighting::Kind::Unmapped:
        return "unmapped";
    case Sighting::Kind::Moved:
        return "moved";
    case Sighting::Kind::Exposed:
        return "exposed";
    case Sighting::Kind::Drawn:
        return "drawn";
    case Sighting::Kind::Text:
        return "text";
    }
    return "?";
}

// The X connection that sends the keys and watches the popup, and the terminal's file.
class Desk {
public:
    Desk(Display* display, const Options& options)
        : m_display(display)
        , m_root(XDefaultRootWindow(display))
        , m_options(options)
    {
    }
    ~Desk()
    {
        for (const auto& [window, damage] : m_damages)
            XDamageDestroy(m_display, damage);
        if (m_inotify >= 0)
            close(m_inotify);
        if (m_fileDescriptor >= 0)
            close(m_fileDescriptor);
    }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    std::optional<std::string> start()
    {
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            return "the X server has no DAMAGE extension";
        int major = 0, minor = 0, opcode = 0;
        if (!XTestQueryExtension(m_display, &opcode, &error, &major, &minor))
            return "the X server has no XTEST extension";
        m_fileDescriptor = open(m_options.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fileDescriptor < 0)
            return "cannot read " + m_options.file + ": " + std::strerror(errno);
        // What the terminal wrote before is not ours.
        lseek(m_fileDescriptor, 0, SEEK_END);
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify < 0 || inotify_add_watch(m_inotify, m_options.file.c_str(), IN_MODIFY) < 0)
            return "cannot watch " + m_options.file;
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        // The popup's window is made at start, long before it is first shown: damage is
        // tracked from here on so that its first drawing is not missed.
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, m_root, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.override_redirect)
                    classify(children[i]);
            }
            if (children)
                XFree(children);
        }
        XSync(m_display, False);
        return std::nullopt;
    }

    bool popupShown() const { return m_shown; }
    const std::string& received() const { return m_received; }

    // Forgets what was seen so far: the sightings of the next key start here, and the text
    // looked for in the field from now on is this.
    void mark(std::string awaited = Inserted)
    {
        m_sightings.clear();
        m_textFrom = m_received.size();
        m_awaited = std::move(awaited);
    }
    const std::vector<Sighting>& sightings() const { return m_sightings; }

    // The first sighting of the kind later than `after`.
    std::optional<Clock::time_point> first(
        Sighting::Kind kind, Clock::time_point after = Clock::time_point::min()) const
    {
        for (const Sighting& sighting : m_sightings)
            if (sighting.kind == kind && sighting.at > after)
                return sighting.at;
        return std::nullopt;
    }
    std::optional<Clock::time_point> last(Sighting::Kind kind) const
    {
        for (auto it = m_sightings.rbegin(); it != m_sightings.rend(); ++it)
            if (it->kind == kind)
                return it->at;
        return std::nullopt;
    }

    // One stroke of the key that types the symbol, with Shift held when the symbol sits on
    // the shifted level; the time just before the press left for the server.
    Clock::time_point stroke(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol;
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        if (shifted) {
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
            // Shift reaches the application first, as a typist's does.
            XSync(m_display, False);
        }
        const Clock::time_point pressed = Clock::now();
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        XFlush(m_display);
        return pressed;
    }

    // Takes in what the server and the file report until `done` holds or the deadline passes.
    bool pumpUntil(Clock::time_point deadline, const std::function<bool()>& done)
    {
        pollfd watched[] = { { ConnectionNumber(m_display), POLLIN, 0 }, { m_inotify, POLLIN, 0 } };
        for (;;) {
            drain();
            if (done())
                return true;
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return false;
            // A short cap, so that a caller's condition on the time itself is seen soon.
            const auto wait = std::min<Clock::duration>(deadline - now, 5ms);
            poll(watched, 2, static_cast<int>(std::ceil(milliseconds(wait))));
        }
    }
    bool pumpFor(Clock::duration duration)
    {
        return pumpUntil(Clock::now() + duration, [] { return false; });
    }
    // Waits until nothing happened to the popup for `Quiet`, at most `SettleCap`.
    void settle()
    {
        pumpUntil(Clock::now() + SettleCap, [this] { return Clock::now() - m_lastActivity >= Quiet; });
    }

private:
    void drain()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            handle(event, Clock::now());
        }
        inotify_event events[16];
        bool changed = false;
        while (read(m_inotify, events, sizeof events) > 0)
            changed = true;
        if (changed)
            readFile(Clock::now());
    }

    void handle(const XEvent& event, Clock::time_point at)
    {
        if (event.type == m_damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            // The server's own exposure of a window just mapped, moved or resized is reported
            // at once, within the program's request and at one server time; the program's
            // drawing follows in requests of its own.
            const bool exposure
                = m_exposing == damage->drawable && (!m_exposureTime || *m_exposureTime == damage->timestamp);
            if (exposure) {
                m_exposureTime = damage->timestamp;
                see(Sighting::Kind::Exposed, at);
            } else {
                m_exposing = None;
                see(Sighting::Kind::Drawn, at);
            }
            return;
        }
        m_exposing = None;
        m_exposureTime.reset();
        // Qt follows an unmap with a synthetic one to the root, as ICCCM asks: one is enough.
        if (event.xany.send_event)
            return;
        if (event.type == MapNotify && event.xmap.override_redirect && isPopup(event.xmap.window)) {
            m_shown = true;
            m_exposing = event.xmap.window;
            see(Sighting::Kind::Mapped, at);
        } else if (event.type == ConfigureNotify && m_popups.count(event.xconfigure.window)) {
            // A raise comes as a configure too, and exposes nothing when the window is on top
            // already: its drawing that follows is the program's.
            const XConfigureEvent& configure = event.xconfigure;
            const Geometry geometry { configure.x, configure.y, configure.width, configure.height };
            if (m_geometries[configure.window] == geometry)
                return;
            m_geometries[configure.window] = geometry;
            m_exposing = configure.window;
            see(Sighting::Kind::Moved, at);
        } else if (event.type == UnmapNotify && m_popups.count(event.xunmap.window)) {
            m_shown = false;
            see(Sighting::Kind::Unmapped, at);
        } else if (event.type == DestroyNotify) {
            forget(event.xdestroywindow.window);
        }
    }

    void see(Sighting::Kind kind, Clock::time_point at)
    {
        m_sightings.push_back({ kind, at });
        if (kind != Sighting::Kind::Text)
            m_lastActivity = at;
    }

    void readFile(Clock::time_point at)
    {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = read(m_fileDescriptor, buffer, sizeof buffer)) > 0)
            m_received.append(buffer, static_cast<size_t>(count));
        const size_t found = m_received.find(m_awaited, m_textFrom);
        if (found != std::string::npos) {
            m_textFrom = found + m_awaited.size();
            see(Sighting::Kind::Text, at);
        }
    }

    bool isPopup(Window window)
    {
        if (m_popups.count(window))
            return true;
        if (m_others.count(window))
            return false;
        return classify(window);
    }

    // The program's own override-redirect windows: by its process id when given, else by
    // its window class.
    bool classify(Window window)
    {
        bool ours = false;
        if (m_options.pid > 0) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
            if (XGetWindowProperty(
                    m_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                    == Success
                && data) {
                // Xlib hands a 32-bit property over as longs.
                ours = count == 1 && *reinterpret_cast<const long*>(data) == m_options.pid;
                XFree(data);
            }
        } else {
            XClassHint hint {};
            if (XGetClassHint(m_display, window, &hint)) {
                ours = hint.res_class && std::strcmp(hint.res_class, "Quorvel") == 0;
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        if (!ours) {
            m_others.insert(window);
            return false;
        }
        m_popups.insert(window);
        // Every drawing reported on its own, with nothing to acknowledge: no race between a
        // report taken off and the next drawing.
        m_damages[window] = XDamageCreate(m_display, window, XDamageReportRawRectangles);
        return true;
    }

    void forget(Window window)
    {
        m_others.erase(window);
        m_geometries.erase(window);
        if (m_popups.erase(window))
            m_damages.erase(window); // the server freed the damage with its window
    }

    Display* m_display;
    Window m_root;
    const Options& m_options;
    int m_damageEvent = 0;
    int m_inotify = -1;
    int m_fileDescriptor = -1;
    std::set<Window> m_popups;
    std::set<Window> m_others;
    std::map<Window, Damage> m_damages;
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Geometry&) const = default;
    };
    std::map<Window, Geometry> m_geometries;
    bool m_shown = false;
    Window m_exposing = None;
    std::optional<Time> m_exposureTime;
    std::vector<Sighting> m_sightings;
    Clock::time_point m_lastActivity;
    std::string m_received;
    size_t m_textFrom = 0;
    std::string m_awaited = Inserted;
};

// Milliseconds of one measure over the tries, and how many tries never saw its event.
struct Series {
    const char* name;
    std::vector<double> values;
    int missed = 0;

    void add(std::optional<Clock::time_point> seen, Clock::time_point from)
    {
        if (seen)
            values.push_back(milliseconds(*seen - from));
        else
            ++missed;
    }
};

// Nearest rank, so that a figure is always one that was measured.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

void printHeader()
{
    std::printf("%-36s %-34s %4s %6s %8s %8s %8s\n", "channel, application", "from -> to (ms)", "n", "missed", "median",
        "p95", "max");
}

void printRow(const std::string& label, const Series& series)
{
    if (series.values.empty()) {
        std::printf("%-36s %-34s %4d %6d %8s %8s %8s\n", label.c_str(), series.name, 0, series.missed, "-", "-", "-");
        return;
    }
    std::printf("%-36s %-34s %4zu %6d %8.1f %8.1f %8.1f\n", label.c_str(), series.name, series.values.size(),
        series.missed, percentile(series.values, 0.5), percentile(series.values, 0.95),
        *std::max_element(series.values.begin(), series.values.end()));
}

// The field's text as a terminal would show it: each BackSpace or DEL takes off the character
// before it, as the hook channel's deletions of the typed shortcode do.
std::string shownText(const std::string& bytes)
{
    std::string shown;
    for (const char byte : bytes) {
        if (byte == '\x7f' || byte == '\b') {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80)
                shown.pop_back();
            if (!shown.empty())
                shown.pop_back();
        } else {
            shown += byte;
        }
    }
    return shown;
}

std::string escaped(const std::string& bytes, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += static_cast<char>(byte);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        }
    }
    return bytes.size() > limit ? out + "..." : out;
}

class Run {
public:
    Run(Desk& desk, const Options& options)
        : m_desk(desk)
        , m_options(options)
    {
    }

    // The first keys of a try until the popup shows: the field's input context and the
    // engine (or the hook) are ready once it does. Ended with Escape, as a user would. The
    // popup that shows is noted: in the first run it is the program's first.
    bool warmUp()
    {
        const Clock::time_point giveUp = Clock::now() + 15s;
        while (Clock::now() < giveUp) {
            m_desk.stroke(XK_colon);
            m_desk.pumpFor(30ms);
            m_desk.mark();
            const Clock::time_point pressed = m_desk.stroke(XK_s);
            const bool shown = m_desk.pumpUntil(Clock::now() + ShowTimeout, [this] { return m_desk.popupShown(); });
            if (shown)
                noteWarmUpPopup(pressed);
            cancelEntry();
            if (shown)
                return true;
        }
        return false;
    }

    void measure()
    {
        m_start = m_desk.received().size();
        for (int i = 0; i < m_options.tries; ++i)
            tryOnce(i);
    }

    void report()
    {
        for (const Series* series : { &m_mapped, &m_drawn, &m_drawnDone, &m_redrawn, &m_redrawnDone })
            printRow(m_options.label, *series);
        if (!m_passed.values.empty())
            printRow(m_options.label, m_passed);
        if (!m_options.cancel) {
            printRow(m_options.label, m_text);
            printRow(m_options.label, m_hidden);
        }
        if (m_movedAfterShown > 0)
            m_notes.push_back("the popup moved after it was shown for the first letter in "
                + std::to_string(m_movedAfterShown) + " of " + std::to_string(m_options.tries) + " tries");
        for (const std::string& note : m_notes)
            std::printf("    %s: %s\n", m_options.label.c_str(), note.c_str());
        if (m_options.cancel)
            return;
        // Every try's text arrived whole and in order, and nothing else stayed in the field.
        std::string expected;
        for (size_t i = 0; i < m_text.values.size(); ++i)
            expected += Inserted;
        const std::string shown = shownText(m_desk.received().substr(m_start));
        if (shown != expected)
            std::printf("    %s: the field shows %s instead of %zu emoji\n", m_options.label.c_str(),
                escaped(shown, 120).c_str(), m_text.values.size());
    }

private:
    void tryOnce(int index)
    {
        if (m_desk.popupShown())
            cancelEntry();
        m_desk.stroke(XK_colon);
        m_desk.pumpFor(Quiet);
        m_desk.settle();

        m_desk.mark();
        const std::string letters = Shortcode;
        const Clock::time_point first = m_desk.stroke(static_cast<KeySym>(letters.front()));
        m_desk.pumpUntil(
            Clock::now() + ShowTimeout, [this] { return m_desk.first(Sighting::Kind::Mapped).has_value(); });
        const std::optional<Clock::time_point> mapped = m_desk.first(Sighting::Kind::Mapped);
        if (mapped)
            m_desk.pumpUntil(
                Clock::now() + ShowTimeout, [&] { return m_desk.first(Sighting::Kind::Drawn, *mapped).has_value(); });
        m_desk.settle();
        trace(index, letters.substr(0, 1), first);
        m_mapped.add(mapped, first);
        m_drawn.add(mapped ? m_desk.first(Sighting::Kind::Drawn, *mapped) : std::nullopt, first);
        m_drawnDone.add(mapped ? m_desk.last(Sighting::Kind::Drawn) : std::nullopt, first);
        if (mapped && m_desk.first(Sighting::Kind::Moved, *mapped))
            ++m_movedAfterShown;
        if (!mapped) {
            m_notes.push_back("try " + std::to_string(index + 1) + ": no popup within 1 s of the first letter");
            cancelEntry();
            return;
        }

        for (size_t i = 1; i < letters.size(); ++i) {
            m_desk.mark(letters.substr(i, 1));
            const Clock::time_point pressed = m_desk.stroke(static_cast<KeySym>(letters[i]));
            m_desk.pumpUntil(
                Clock::now() + RedrawTimeout, [this] { return m_desk.first(Sighting::Kind::Drawn).has_value(); });
            m_desk.settle();
            trace(index, letters.substr(i, 1), pressed);
            m_redrawn.add(m_desk.first(Sighting::Kind::Drawn), pressed);
            m_redrawnDone.add(m_desk.last(Sighting::Kind::Drawn), pressed);
            // Only where the channel lets the letters through (the hook): the floor under
            // Return's figure, the same way to the same file without the program's part.
            if (const std::optional<Clock::time_point> arrived = m_desk.first(Sighting::Kind::Text))
                m_passed.values.push_back(milliseconds(*arrived - pressed));
        }

        if (m_options.cancel) {
            cancelEntry();
            return;
        }
        m_desk.mark();
        const Clock::time_point confirmed = m_desk.stroke(XK_Return);
        m_desk.pumpUntil(Clock::now() + TextTimeout,
            [this] { return m_desk.first(Sighting::Kind::Text).has_value() && !m_desk.popupShown(); });
        m_desk.settle();
        trace(index, "Return", confirmed);
        m_text.add(m_desk.first(Sighting::Kind::Text), confirmed);
        m_hidden.add(m_desk.first(Sighting::Kind::Unmapped), confirmed);
        // The hook channel's paste path puts the clipboard back after the text.
        m_desk.pumpFor(150ms);
    }

    void noteWarmUpPopup(Clock::time_point pressed)
    {
        const Clock::time_point mapped = *m_desk.first(Sighting::Kind::Mapped);
        m_desk.pumpUntil(
            Clock::now() + ShowTimeout, [&] { return m_desk.first(Sighting::Kind::Drawn, mapped).has_value(); });
        const std::optional<Clock::time_point> drawn = m_desk.first(Sighting::Kind::Drawn, mapped);
        char note[160];
        std::snprintf(note, sizeof note, "the warm-up's popup: mapped %.1f ms, drawn %.1f ms after its letter",
            milliseconds(mapped - pressed), drawn ? milliseconds(*drawn - pressed) : NAN);
        m_notes.push_back(note);
    }

    // Escape ends an entry without a pick; the popup goes.
    void cancelEntry()
    {
        m_desk.stroke(XK_Escape);
        m_desk.pumpUntil(Clock::now() + ShowTimeout, [this] { return !m_desk.popupShown(); });
        m_desk.pumpFor(100ms);
    }

    void trace(int index, const std::string& key, Clock::time_point from) const
    {
        if (!m_options.trace)
            return;
        // The key's time on the monotonic clock, which the program's own time stamps share.
        std::fprintf(stderr, "try %2d %-6s at %.3f", index + 1, key.c_str(), milliseconds(from.time_since_epoch()));
        // A drawing comes as one report per rectangle: a run of one kind is shown as one.
        const std::vector<Sighting>& seen = m_desk.sightings();
        for (size_t i = 0; i < seen.size();) {
            size_t end = i + 1;
            while (end < seen.size() && seen[end].kind == seen[i].kind)
                ++end;
            std::fprintf(stderr, " %s %.1f", nameOf(seen[i].kind), milliseconds(seen[i].at - from));
            if (end - i > 1)
                std::fprintf(stderr, "-%.1f (%zu)", milliseconds(seen[end - 1].at - from), end - i);
            i = end;
        }
        std::fprintf(stderr, "\n");
    }

    Desk& m_desk;
    const Options& m_options;
    size_t m_start = 0;
    Series m_mapped { "first letter -> popup mapped", {}, 0 };
    Series m_drawn { "first letter -> popup drawn", {}, 0 };
    Series m_drawnDone { "first letter -> drawing done", {}, 0 };
    Series m_redrawn { "next letter -> popup redrawn", {}, 0 };
    Series m_redrawnDone { "next letter -> redrawing done", {}, 0 };
    Series m_passed { "next letter -> letter in the field", {}, 0 };
    Series m_text { "Return -> text in the field", {}, 0 };
    Series m_hidden { "Return -> popup hidden", {}, 0 };
    int m_movedAfterShown = 0;
    std::vector<std::string> m_notes;
};

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
            "usage: %s --label TEXT --file FILE [--pid PID] [--tries N] [--cancel] [--trace]\n"
            "       %s --header\n",
            argv[0], argv[0]);
        return 2;
    }
    if (options->header) {
        printHeader();
        return 0;
    }
    // A window that goes away while it is looked at fails the call; the run goes on.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    int status = 0;
    {
        Desk desk(display, *options);
        if (const std::optional<std::string> failure = desk.start()) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            status = 1;
        } else {
            Run run(desk, *options);
            if (!run.warmUp()) {
                std::printf("%-36s the popup never showed: no figures\n", options->label.c_str());
                status = 1;
            } else {
                run.measure();
                run.report();
            }
        }
    }
    std::fflush(stdout);
    XCloseDisplay(display);
    return status;
}
