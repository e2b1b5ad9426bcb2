/*
 * Creates the dialog that belongs to an action number and, once it is filled in, gathers its
 * values into a command. The action's layout decides which properties are asked for: buildCommand
 * calls back with each name, and readProperty answers from the dialog's getter map or, failing
 * that, from Qt's property system. The same action number has to be given to both steps, since the
 * dialog's class alone does not always tell the action.
 */
#include "operations/actiondialogs.h"

#include "engine/actions.h"
#include "foundation/valuehelpers.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/colordepthwin.h"
#include "operations/defineborderwin.h"
#include "operations/equalizehistogramwin.h"
#include "operations/overlayimagewin.h"
#include "operations/overlaytextwin.h"
#include "operations/replacecolorwin.h"
#include "operations/resizewin.h"
#include "operations/rotatewin.h"
#include "operations/sharpenwin.h"

#include <QVariant>

#include <functional>
#include <map>
#include <string>

namespace {

// Keeps the kind of the value. Bool, floating-point and text are taken out first because QVariant
// can also convert them to an integer: true would arrive as 1, and 2.5 would lose its fraction. An
// invalid variant, as an unknown property gives, converts to nothing and ends as an empty value.
rt::Value fromVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return rt::Value(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return rt::Value(v.toDouble());
    case QMetaType::QString:
        return rt::Value(v.toString());
    default:
        return v.canConvert<long long>() ? rt::Value(v.toLongLong()) : rt::Value();
    }
}

using Getters = std::map<std::string, std::function<rt::Value()>>;

// The dialogs whose values are plain getters rather than meta-object properties.
Getters gettersOf(gui::Dialog &dialog)
{
    // The functions hold the bare dialog pointer and read at the time of the call, not when the
    // map is built. So the map sees later edits in the dialog, but must not outlive it.
    if (auto *d = qobject_cast<OVERLAYTEXTWIN *>(&dialog))
        return {{"TEXT2WRITE", [d] { return rt::Value(d->TEXT2WRITE()); }},
                {"FONTNAME", [d] { return rt::Value(d->FONTNAME()); }},
                {"FONTSIZE", [d] { return rt::Value(d->FONTSIZE()); }},
                {"FONTBOLD", [d] { return rt::Value(d->FONTBOLD()); }},
                {"FONTITALIC", [d] { return rt::Value(d->FONTITALIC()); }},
                {"FONTUNDERLINE", [d] { return rt::Value(d->FONTUNDERLINE()); }},
                {"TEXTCOLOR", [d] { return rt::Value(d->TEXTCOLOR()); }},
                {"TEXTALLIGN", [d] { return rt::Value(d->TEXTALLIGN()); }},
                {"LEFT", [d] { return rt::Value(d->LEFT()); }},
                {"TOP", [d] { return rt::Value(d->TOP()); }},
                {"RIGHT", [d] { return rt::Value(d->RIGHT()); }},
                {"BOTTOM", [d] { return rt::Value(d->BOTTOM()); }},
                {"TRANS", [d] { return rt::Value(d->TRANS()); }},
                {"BACKCOLORRED", [d] { return rt::Value(d->BACKCOLORRED()); }},
                {"BACKCOLORGREEN", [d] { return rt::Value(d->BACKCOLORGREEN()); }},
                {"BACKCOLORBLUE", [d] { return rt::Value(d->BACKCOLORBLUE()); }}};
    if (auto *d = qobject_cast<OVERLAYIMAGEWIN *>(&dialog))
        return {{"OVERLAYFILE", [d] { return rt::Value(d->OVERLAYFILE()); }},
                {"IMAGEALIGN", [d] { return rt::Value(d->IMAGEALIGN()); }},
                {"LEFT", [d] { return rt::Value(d->LEFT()); }},
                {"TOP", [d] { return rt::Value(d->TOP()); }},
                {"RIGHT", [d] { return rt::Value(d->RIGHT()); }},
                {"BOTTOM", [d] { return rt::Value(d->BOTTOM()); }},
                {"TRANSPARENT", [d] { return rt::Value(d->TRANSPARENT()); }},
                {"TRANSPARENTCOLOR", [d] { return rt::Value(d->TRANSPARENTCOLOR()); }},
                {"OPACITY", [d] { return rt::Value(d->OPACITY()); }}};
    if (auto *d = qobject_cast<ROTATEWIN *>(&dialog))
        return {{"ANGLE", [d] { return rt::Value(d->ANGLE()); }}, {"COLOR", [d] { return rt::Value(d->COLOR()); }}};
    if (auto *d = qobject_cast<RESIZEWIN *>(&dialog))
        return {{"RESIZETYPE", [d] { return rt::Value(d->RESIZETYPE()); }},
                {"IWIDTH", [d] { return rt::Value(d->IWIDTH()); }},
                {"IHEIGHT", [d] { return rt::Value(d->IHEIGHT()); }}};
    if (auto *d = qobject_cast<REPLACECOLORWIN *>(&dialog)) {
        // The new colour travels packed, each component cut to a byte.
        return {{"NEWCOLOR", [d] {
                     // The mask wraps rather than limits: a component of 300 becomes 44, and 255
                     // stays 255.
                     return rt::Value((long long)packRgb(d->NEWRED() & 0xFF, d->NEWGREEN() & 0xFF, d->NEWBLUE() & 0xFF));
                 }}};
    }
    // An empty map is no error: every name then goes to the meta-object.
    return {};
}

// The value of a property of the dialog: its getter, else its meta-object property.
rt::Value readProperty(gui::Dialog &dialog, const Getters &getters, const char *property)
{
    // A getter wins over a meta-object property of the same name.
    const auto found = getters.find(property);
    if (found != getters.end())
        return found->second();
    return fromVariant(dialog.property(property));
}

} // namespace

// The caller owns the dialog and has to test for nullptr before handing it to the functions below,
// which take a reference.
std::unique_ptr<gui::Dialog> parameterDialog(QWidget *owner, long long action)
{
    switch (action) {
    case Action::OverlayText: return std::make_unique<OVERLAYTEXTWIN>(owner);
    case Action::OverlayImage: return std::make_unique<OVERLAYIMAGEWIN>(owner);
    case Action::Rotate: return std::make_unique<ROTATEWIN>(owner);
    case Action::Resize: return std::make_unique<RESIZEWIN>(owner);
    case Action::AddBorder: return std::make_unique<DEFINEBORDERWIN>(owner);
    case Action::Buttonize: return std::make_unique<BUTTONIZEWIN>(owner);
    case Action::GlassFrame: return std::make_unique<BUTTONIZEWIN_1>(owner);
    // Blur and Sharpen share one dialog class and differ here only in the caption, so the values
    // read back look alike and only the action number keeps the two commands apart.
    case Action::Blur: {
        auto dialog = std::make_unique<SHARPENWIN>(owner);
        dialog->setCaption(QStringLiteral("Blur Image"));
        return dialog;
    }
    case Action::Sharpen: return std::make_unique<SHARPENWIN>(owner);
    case Action::BrightnessContrast: return std::make_unique<BRIGHTNESSCONTRASTWIN>(owner);
    case Action::ReplaceColor: return std::make_unique<REPLACECOLORWIN>(owner);
    case Action::HistogramEqualize: return std::make_unique<EQUALIZEHISTOGRAMWIN>(owner);
    case Action::ChangeColorDepth: return std::make_unique<COLORDEPTHWIN>(owner);
    default: return nullptr;
    }
}

// Looks the name up without reading a value, in the same two places as readProperty. Names are
// matched exactly, case included. A property added at run time with setProperty is not in the
// meta-object and counts as unanswered, although property() would return it.
bool dialogAnswersProperty(gui::Dialog &dialog, const char *property)
{
    return gettersOf(dialog).count(property) != 0 || dialog.metaObject()->indexOfProperty(property) >= 0;
}

rt::Value commandFromDialog(gui::Dialog &dialog, long long action, const QString &description)
{
    // Built once and shared by all the reads of this command; the callback refers to this local
    // map and to the dialog, so it is valid only during the call.
    const Getters getters = gettersOf(dialog);
    return buildCommand(action, description,
                        [&](const char *property) { return readProperty(dialog, getters, property); });
}
