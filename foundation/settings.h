// Settings kept between runs: one section per key below the program's key, one value per
// setting, and the integer settings that never read 0 thanks to their table of defaults.
#pragma once

#include "platform/system/settingsstore.h"

#include <QString>

#include <array>
#include <memory>

struct IntegerSettingDefault {
    const char *section;
    const char *name;
    int value;
};

// The 27 integer settings with their defaults, in their fixed order.
const std::array<IntegerSettingDefault, 27> &integerSettingsDefaults();

// The section's key, created when missing; nullptr when it cannot be opened. The first failure
// of a run shows one box (the system's reason and the settings file); later ones are silent,
// as the store fails every call alike. Closing is releasing the handle.
std::unique_ptr<sys::SettingsSection> ORVAN_CREATEREGKEY(const QString &section);

// The stored text (only texts of at most 199 characters come back), or "".
QString ORVAN_QUERYRTREGSTRING(const QString &section, const QString &name);
// The stored 32-bit integer, or 0.
int ORVAN_QUERYRTREGINT(const QString &section, const QString &name);
// True when written; a failure shows its box unless one was shown in this run.
bool ORVAN_SETRTREGINT(const QString &section, const QString &name, int value);
bool ORVAN_SETRTREGSTRING(const QString &section, const QString &name, const QString &value);

// Lets the next store failure be told again (a new run, or a test).
void forgetSettingsStoreFailure();

// An integer setting of the table, its default written first when it reads 0. With an empty
// section or name every setting of the table that reads 0 gets its default (result 0). A pair
// the table does not list shows an error box and gives 0.
int GETINTFROMREG(const QString &section = {}, const QString &name = {});
