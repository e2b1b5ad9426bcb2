#include "shell/toolset.h"

ToolSet defaultToolSet()
{
    // The editor, explorer, archives and batch tools are not part of this build yet; each fills
    // its entries here when it lands.
    return {};
}
