#include "Keymap.h"

#include "ModifierFlags.h"
#include "XConnection.h"
#include "platform/KeysymFolding.h"

#include <QByteArray>

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <clocale>
#include <cstdlib>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace quorvel::x11 {

namespace {
QByteArray composeLocale()
{
    for (const char* name : { "LC_ALL", "LC_CTYPE", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return QByteArray(value);
    }
    return QByteArrayLiteral("C");
}

QString utf8Of(xkb_state* state, xkb_keycode_t keycode)
{
    const int length = xkb_state_key_get_utf8(state, keycode, nullptr, 0);
    if (length <= 0)
        return {};
    QByteArray buffer(length + 1, '\0');
    xkb_state_key_get_utf8(state, keycode, buffer.data(), static_cast<size_t>(buffer.size()));
    buffer.truncate(length);
    return QString::fromUtf8(buffer);
}
} // namespace

Keymap::Keymap(XConnection& connection)
    : m_connection(connection)
{
    xcb_connection_t* xcb = XGetXCBConnection(connection.display());
    if (!xcb
        || !xkb_x11_setup_xkb_extension(xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return;
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!m_context)
        return;
    m_deviceId = xkb_x11_get_core_keyboard_device_id(xcb);
    m_composeTable
        = xkb_compose_table_new_from_locale(m_context, composeLocale().constData(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (m_composeTable)
        m_compose = xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    load();
    const unsigned long events = XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask;
    XkbSelectEvents(connection.display(), XkbUseCoreKbd, events, events);
    m_handler = connection.addEventHandler([this](XEvent& event) {
        if (m_connection.xkbEventBase() != 0 && event.type == m_connection.xkbEventBase())
            handleXkbEvent(&event);
    });
}

Keymap::~Keymap()
{
    if (m_handler)
        m_connection.removeEventHandler(m_handler);
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

void Keymap::load()
{
    xcb_connection_t* xcb = XGetXCBConnection(m_connection.display());
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, xcb, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, xcb, m_deviceId) : nullptr;
    if (!state) {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    if (m_compose)
        xkb_compose_state_reset(m_compose);
}

void Keymap::handleXkbEvent(void* raw)
{
    auto* event = static_cast<XkbEvent*>(raw);
    switch (event->any.xkb_type) {
    case XkbStateNotify:
        if (m_state)
            xkb_state_update_mask(m_state, static_cast<xkb_mod_mask_t>(event->state.base_mods),
                static_cast<xkb_mod_mask_t>(event->state.latched_mods),
                static_cast<xkb_mod_mask_t>(event->state.locked_mods),
                static_cast<xkb_layout_index_t>(event->state.base_group),
                static_cast<xkb_layout_index_t>(event->state.latched_group),
                static_cast<xkb_layout_index_t>(event->state.locked_group));
        break;
    case XkbNewKeyboardNotify:
    case XkbMapNotify:
        load();
        if (onChanged)
            onChanged();
        break;
    default:
        break;
    }
}

Keymap::Key Keymap::press(unsigned keycode)
{
    Key key;
    if (!m_state)
        return key;
    const uint32_t keysym = xkb_state_key_get_one_sym(m_state, keycode);
    key.keyCode = keys::keyCodeForKeysym(keysym);
    key.flags = flags();
    key.isModifier = keys::isModifierKeysym(keysym);
    if (!key.isModifier)
        key.characters = composedText(keycode, keysym);
    return key;
}

std::optional<QString> Keymap::composedText(unsigned keycode, uint32_t keysym)
{
    if (m_compose && keysym != XKB_KEY_NoSymbol) {
        xkb_compose_state_feed(m_compose, keysym);
        switch (xkb_compose_state_get_status(m_compose)) {
        case XKB_COMPOSE_COMPOSING:
            return std::nullopt;
        case XKB_COMPOSE_CANCELLED:
            xkb_compose_state_reset(m_compose);
            return std::nullopt;
        case XKB_COMPOSE_COMPOSED: {
            char buffer[64] = {};
            const int length = xkb_compose_state_get_utf8(m_compose, buffer, sizeof buffer);
            xkb_compose_state_reset(m_compose);
            if (length <= 0)
                return std::nullopt;
            return QString::fromUtf8(buffer, length);
        }
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    QString text = utf8Of(m_state, keycode);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

uint64_t Keymap::flags() const
{
    if (!m_state)
        return 0;
    const auto active = [this](const char* name) {
        return xkb_state_mod_name_is_active(m_state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    uint64_t result = 0;
    if (active(XKB_MOD_NAME_SHIFT))
        result |= flags::Shift;
    if (active(XKB_MOD_NAME_CTRL))
        result |= flags::Control;
    if (active(XKB_MOD_NAME_ALT))
        result |= flags::Alt;
    if (active(XKB_MOD_NAME_LOGO))
        result |= flags::Super;
    return result;
}

std::vector<unsigned> Keymap::keycodesFor(uint32_t keysym) const
{
    std::vector<unsigned> result;
    if (!m_keymap)
        return result;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(m_keymap); code <= xkb_keymap_max_keycode(m_keymap); ++code) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, code);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap, code, layout, 0, &syms);
            if (count == 1 && syms[0] == keysym) {
                result.push_back(code);
                break;
            }
        }
    }
    return result;
}

std::optional<Keymap::Stroke> Keymap::strokeFor(uint32_t keysym) const
{
    if (!m_keymap || !m_state)
        return std::nullopt;
    const xkb_layout_index_t active = xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE);
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(m_keymap, XKB_MOD_NAME_SHIFT);
    std::optional<Stroke> elsewhere;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(m_keymap); code <= xkb_keymap_max_keycode(m_keymap); ++code) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, code);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            for (xkb_level_index_t level = 0; level < 2; ++level) {
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(m_keymap, code, layout, level, &syms) != 1 || syms[0] != keysym)
                    continue;
                const Stroke stroke { code, level == 0 ? 0u : (1u << shift) };
                if (layout == active % layouts)
                    return stroke;
                if (!elsewhere)
                    elsewhere = stroke;
            }
        }
    }
    return elsewhere;
}

unsigned Keymap::modifierMaskFor(uint32_t keysym) const
{
    return XkbKeysymToModifiers(m_connection.display(), keysym);
}

uint32_t Keymap::keysymOf(unsigned keycode) const
{
    return m_state ? xkb_state_key_get_one_sym(m_state, keycode) : XKB_KEY_NoSymbol;
}

} // namespace quorvel::x11
