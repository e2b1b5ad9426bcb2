#include "engine/applyaction.h"

#include "platform/imaging/lasterror.h"

ActionResult APPLYACTION(img::RgbImage &image, int &width, int &height, int &colorCount,
                         const rt::Value &command)
{
    // Stored commands may come from a damaged file or another program: only a command that has
    // exactly its action's layout is applied.
    if (!commandFitsLayout(command))
        return {};
    const ActionDefinition &def = *findAction(command.at(0).toInt());
    // A failure is told by the error the routine itself records, not by one left from before.
    img::ISClearLastError();
    ActionCall call(image, width, height, colorCount, command);
    return def.apply(call);
}
