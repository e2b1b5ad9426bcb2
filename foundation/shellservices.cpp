/*
 * Keeps process-wide values behind accessor functions; the shell and server pointers are borrowed,
 * while the histogram buffers are owned here.
 */
#include "foundation/shellservices.h"

#include <memory>
#include <new>

namespace {

ShellServices *registered = nullptr;
bool onDemand = true;
LUMETRASYSSERVER *sysServer = nullptr;
std::array<std::unique_ptr<HistogramBuffer>, 4> histograms;

} // namespace

ShellServices::~ShellServices()
{
    // Only the registered object clears the pointer, so destroying an older shell leaves its
    // successor registered.
    if (registered == this)
        registered = nullptr;
}

ShellServices *shellServices()
{
    return registered;
}

void setShellServices(ShellServices *services)
{
    registered = services;
}

QStringList &openArchiveList()
{
    static QStringList list;
    return list;
}

bool foldersOnDemand()
{
    return onDemand;
}

void setFoldersOnDemand(bool value)
{
    onDemand = value;
}

LUMETRASYSSERVER *systemDatabase()
{
    return sysServer;
}

void setSystemDatabase(LUMETRASYSSERVER *server)
{
    sysServer = server;
}

void allocateHistogramBuffers()
{
    for (auto &buffer : histograms) {
        // A repeated call keeps existing buffers with their counts and tries only the absent ones;
        // the braces zero the new counters.
        if (!buffer)
            buffer.reset(new (std::nothrow) HistogramBuffer{});
    }
}

HistogramBuffer *histogramBuffer(HistogramChannel channel)
{
    return histograms[static_cast<size_t>(channel)].get();
}
