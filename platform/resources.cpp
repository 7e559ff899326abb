/*
 * Finds the program's resources by id in the table AfxProgramResources returns, using a linear
 * scan of the matching list. It returns pointers into that table.
 */
#include "platform/resources.h"

namespace {

template<typename T, typename Id>
const T* FindById(const std::vector<T>& items, Id id)
{
    // The first match wins, so a later entry with a duplicate id is never found. An id with no
    // match gives null.
    for (const T& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

const DialogTemplate* AfxFindDialogTemplate(UINT id) { return FindById(AfxProgramResources().dialogs, id); }

const MenuTemplate* AfxFindMenu(UINT id) { return FindById(AfxProgramResources().menus, id); }

const IconTemplate* AfxFindIcon(UINT id) { return FindById(AfxProgramResources().icons, id); }

const char* AfxFindString(UINT id)
{
    const StringEntry* entry = FindById(AfxProgramResources().strings, id);
    // A missing string gives null rather than an empty text.
    return entry ? entry->text : nullptr;
}

const VersionInfo* AfxVersionInfo() { return &AfxProgramResources().version; }

const char* AfxDesktopId() { return AfxProgramResources().desktopId; }
