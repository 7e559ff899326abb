/*
 * Finds and runs handlers from message maps. FindEntry walks the object's own map, then each base
 * map in turn, and returns the first entry whose message matches; for WM_COMMAND the id and code
 * must match too. The root map has no base, which ends the walk. Handlers run inside Guarded,
 * which turns any exception into a framework message.
 */
#include "platform/message_map.h"

#include "platform/qt/message_box.h"

#include <new>

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT id, UINT code) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->message != 0; ++entry) {
            if (entry->message != message)
                continue;
            // A derived table is searched first, so its entry overrides a base entry for the same
            // command.
            if (message != WM_COMMAND || (entry->id == id && entry->code == code))
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code)
{
    const MessageMapEntry* entry = FindEntry(WM_COMMAND, id, static_cast<UINT>(code));
    if (!entry)
        return FALSE;
    platform::CallHandler(this, entry->handler);
    return TRUE;
}

namespace {

template<typename Call>
auto Guarded(Call call) -> decltype(call())
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        platform::FrameworkMessage("Out of memory.");
    } catch (const CResourceException&) {
        platform::FrameworkMessage("A required resource was unavailable.");
    } catch (...) {
        platform::FrameworkMessage("Command failed.");
    }
    // After a failure the result is value-initialised: nothing for a command handler, a null
    // cursor for a cursor handler.
    return decltype(call())();
}

} // namespace

void platform::CallHandler(CCmdTarget* target, CommandHandler handler)
{
    Guarded([&] { (target->*handler)(); });
}

HCURSOR platform::CallHandler(CCmdTarget* target, CursorHandler handler)
{
    return Guarded([&] { return (target->*handler)(); });
}
