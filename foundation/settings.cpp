/*
 * Reads and writes integers and texts in named sections of the settings store, opening the section
 * anew for each call and releasing it on return. Each access goes through ORVAN_CREATEREGKEY, so a
 * section that cannot be opened is reported in one place. GETINTFROMREG sits on top of the integer
 * pair and takes a stored 0 as not set, replacing it with the default from the table. One flag,
 * shared by open and write failures, holds back further store failure boxes until
 * forgetSettingsStoreFailure clears it.
 */
#include "foundation/settings.h"

#include "foundation/messages.h"
#include "platform/gui/uiseam.h"
#include "platform/system/lasterror.h"

namespace {

// A longer text is dropped whole, not cut: 199 characters come back, 200 read as an empty string.
// The length is checked before the text is ended at its first zero character.
constexpr qsizetype longestStoredText = 199;

// A store that cannot be used fails every settings call of the run: it is told once, with the
// file and the reason, and the program goes on with the defaults.
bool &storeFailureTold()
{
    static bool told = false;
    return told;
}

void storeFailureBox(const QString &caption)
{
    if (storeFailureTold())
        return;
    // Set before the box opens, so a further failure while it is on screen does not open a second
    // one.
    storeFailureTold() = true;
    gui::MessageRequest request;
    request.caption = caption;
    const QString reason = sys::settingsStoreDamaged() ? QStringLiteral("The settings file is damaged")
                                                       : sys::errorText(sys::lastError());
    request.text = reason + QStringLiteral("\r\n") + sys::settingsLocation();
    request.icon = gui::MsgIcon::Information;
    request.buttons = gui::MsgButtons::Ok;
    gui::messageBox(request);
}

void valueFailureBox()
{
    storeFailureBox(QStringLiteral("Error creating - opening registry key"));
}

} // namespace

const std::array<IntegerSettingDefault, 27> &integerSettingsDefaults()
{
    static const std::array<IntegerSettingDefault, 27> table = {{
        {"Print Options", "Starting Row", 20},
        {"Print Options", "Starting Col", 10},
        {"Print Options", "Image Width", 200},
        {"Print Options", "Image Height", 200},
        {"Print Options", "Horizontal Spacing", 10},
        {"Print Options", "Vertical Spacing", 10},
        {"Print Options", "Images Per Column", 3},
        {"Print Options", "Orientation", 1},
        {"Print Options", "SI Starting Row", 40},
        {"Print Options", "SI Starting Col", 10},
        {"Print Options", "SI Print Type", 2},
        {"Print Options", "Left Margin", 10},
        {"Print Options", "Right Margin", 10},
        {"Print Options", "Top Margin", 20},
        {"Print Options", "Bottom Margin", 25},
        {"View Options", "ShowDetails", 1},
        {"View Options", "SelectedSize", 2},
        {"View Options", "HorSpacing", 10},
        {"View Options", "VerSpacing", 15},
        {"View Options", "CustomWidth", 125},
        {"View Options", "CustomHeight", 125},
        {"View Options", "OriginX", 0},
        {"View Options", "OriginY", 0},
        {"View Options", "Width", 500},
        {"View Options", "Height", 400},
        {"General Options", "Load", 1},
        {"General Options", "Folders", 1},
    }};
    return table;
}

void forgetSettingsStoreFailure()
{
    storeFailureTold() = false;
}

std::unique_ptr<sys::SettingsSection> ORVAN_CREATEREGKEY(const QString &section)
{
    auto key = sys::SettingsSection::open(section);
    if (!key)
        storeFailureBox(QStringLiteral("Error creating - opening registry main key"));
    return key;
}

QString ORVAN_QUERYRTREGSTRING(const QString &section, const QString &name)
{
    const auto key = ORVAN_CREATEREGKEY(section);
    if (!key)
        return {};
    const std::optional<QString> text = key->readText(name);
    if (!text || text->size() > longestStoredText)
        return {};
    // The stored text ends at its first zero character.
    const qsizetype zero = text->indexOf(QChar(0));
    return zero < 0 ? *text : text->left(zero);
}

int ORVAN_QUERYRTREGINT(const QString &section, const QString &name)
{
    const auto key = ORVAN_CREATEREGKEY(section);
    if (!key)
        return 0;
    // The store hands out 64 bits, so a stored 4294967295 comes back as -1 after the narrowing
    // below. A missing number gives 0, which the caller cannot tell from a stored 0.
    const std::optional<qint64> number = key->readInt(name);
    if (!number)
        return 0;
    // A DWORD read into a signed 32-bit integer: the low 32 bits.
    return int(quint32(quint64(*number)));
}

bool ORVAN_SETRTREGINT(const QString &section, const QString &name, int value)
{
    const auto key = ORVAN_CREATEREGKEY(section);
    if (!key)
        return false;
    // A failed open has already been reported by ORVAN_CREATEREGKEY, so only a failed write needs
    // a box here.
    if (!key->writeInt(name, value)) {
        valueFailureBox();
        return false;
    }
    return true;
}

bool ORVAN_SETRTREGSTRING(const QString &section, const QString &name, const QString &value)
{
    const auto key = ORVAN_CREATEREGKEY(section);
    if (!key)
        return false;
    const bool written = key->writeText(name, value);
    if (!written)
        valueFailureBox();
    return written;
}

int GETINTFROMREG(const QString &section, const QString &name)
{
    const auto &table = integerSettingsDefaults();
    // One empty name is enough to select the pass over the whole table, even when the other is
    // given. Values other than 0 are left alone.
    if (section.isEmpty() || name.isEmpty()) {
        for (const IntegerSettingDefault &row : table) {
            const QString rowSection = QString::fromLatin1(row.section);
            const QString rowName = QString::fromLatin1(row.name);
            if (ORVAN_QUERYRTREGINT(rowSection, rowName) == 0)
                ORVAN_SETRTREGINT(rowSection, rowName, row.value);
        }
        return 0;
    }
    for (const IntegerSettingDefault &row : table) {
        // Both names must match exactly, case included.
        if (section != QLatin1String(row.section) || name != QLatin1String(row.name))
            continue;
        int value = ORVAN_QUERYRTREGINT(section, name);
        if (value == 0) {
            ORVAN_SETRTREGINT(section, name, row.value);
            // Read back so that the result is what the store now holds. A missing "Starting Row"
            // is written as 20 and gives 20; "OriginX", whose default is 0, is written again and
            // still gives 0.
            value = ORVAN_QUERYRTREGINT(section, name);
        }
        return value;
    }
    ERRORMSG(nullptr, QStringLiteral("Quering: ") + section + QStringLiteral(" - ") + name);
    return 0;
}
