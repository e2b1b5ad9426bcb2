#include "shell/app.h"

#include "foundation/lumetrasysserver.h"
#include "foundation/shellservices.h"

#include <memory>

QString openProgramSystemDatabase()
{
    // Kept to the end of the process; every part reaches it through systemDatabase().
    static std::unique_ptr<LUMETRASYSSERVER> server;
    server = std::make_unique<LUMETRASYSSERVER>();
    setSystemDatabase(server.get());
    return server->ISVALID() ? QString() : server->LASTERRORMESSAGE();
}
