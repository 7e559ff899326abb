// A program of the framework's that lacks its application object, as one
// built from a static library that dropped it would: it must say so.
#include "platform/resources.h"

const ResourceTable& AfxProgramResources()
{
    static const ResourceTable none{};
    return none;
}
