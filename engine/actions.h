// The table of editing actions and the layout of an editing command.
//
// An editing command is the array {action number, description, values...}. Its layout is a stored
// format (saved batch and web-page settings keep command lists), so the layout lives here once,
// as data: building a command from a dialog, checking a stored one, applying it and describing it
// all read positions from this table instead of repeating them.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

#include <QString>

#include <cstdint>

#include <functional>
#include <vector>

enum class ActionValueKind {
    Integer, // a whole number (a float in a stored command is accepted and truncated)
    Float,   // a number
    Logical,
    String,
    Array,
};

struct ActionValue {
    const char *property; // the parameter dialog's read-only property that fills it
    ActionValueKind kind;
};

// What applying one command came to. Unchanged is the answer of the numbers without an action
// and of commands that do not fit their action's layout.
enum class ActionOutcome {
    Unchanged,
    ChangedInPlace,
    Replaced,      // a new image was made; the caller's image is untouched
    FailedInPlace, // an in-place routine failed: the image did not get the change asked for
    NotReplaced,   // a new-image routine made nothing: the caller's image is exactly as it was
};

struct ActionResult {
    ActionOutcome outcome = ActionOutcome::Unchanged;
    img::RgbImage image; // the new image, only when replaced
    QString error;       // the user-visible reason, only when failed

    bool replaced() const { return outcome == ActionOutcome::Replaced; }
    bool failed() const { return outcome == ActionOutcome::FailedInPlace || outcome == ActionOutcome::NotReplaced; }
};

// The values of a command that fits its action's layout, read by their index in the action's
// value list (0 is the command's third element) and converted as the routines take them.
class ActionValues {
public:
    explicit ActionValues(const rt::Value &command) : command_(command) {}

    rt::Value at(qsizetype value) const { return command_.at(value + 2); }
    int integer(qsizetype value) const;
    double real(qsizetype value) const { return at(value).toDouble(); }
    bool logical(qsizetype value) const { return at(value).toBool(); }
    QString text(qsizetype value) const { return at(value).toString(); }
    uint8_t byte(qsizetype value) const;
    uint32_t packed(qsizetype value) const { return uint32_t(at(value).toInt()) & 0xffffffu; }

private:
    const rt::Value &command_;
};

// One application of a command that fits its action's layout: the image, its size and the colour
// count by reference, and the command's values.
class ActionCall : public ActionValues {
public:
    ActionCall(img::RgbImage &image, int &width, int &height, int &colorCount, const rt::Value &command)
        : ActionValues(command), image(image), width(width), height(height), colorCount(colorCount) {}

    img::RgbImage &image;
    int &width;
    int &height;
    int &colorCount;

    // The answer of a new-image routine: replaced by its image, or not replaced when it made none.
    static ActionResult replacedBy(img::RgbImage made);
    // The answer of an in-place routine from its success flag.
    static ActionResult inPlace(bool succeeded);
    // The answer of an in-place routine that cannot fail.
    static ActionResult changed() { return {ActionOutcome::ChangedInPlace, {}, {}}; }
};

struct ActionDefinition {
    int number;
    const char *name;
    std::vector<ActionValue> values; // positions 3.. of the command, in order
    ActionResult (*apply)(ActionCall &call); // calls the action's routine with the values
    // True when the routine makes a new image and leaves the one it is given untouched; false when
    // it changes the given image in place (and may leave it half-changed when it fails).
    bool makesNewImage = false;

    qsizetype elementCount() const { return 2 + qsizetype(values.size()); }
    // 0-based index into the command of the value filled from the property, or -1.
    qsizetype indexOf(const char *property) const;
};

// Action numbers, for readable call sites.
namespace Action {
enum : int {
    OverlayText = 1, OverlayImage = 2, Rotate = 3, Flip = 4, Mirror = 5, Resize = 6,
    AddBorder = 7, Buttonize = 8, GlassFrame = 9, Blur = 10, Sharpen = 11, MedianCut = 12,
    ApplyFilter = 14, ApplyConvolutionFilter = 15, BrightnessContrast = 16, GrayScale = 18,
    InvertColors = 19, InvertRed = 20, InvertGreen = 21, InvertBlue = 22, ReplaceColor = 23,
    HistogramEqualize = 24, ChangeColorDepth = 25,
};
}

// Value indexes (as ActionValues reads them) of every action that has values: the table's apply
// functions and every other reader of a command's values use these names.
namespace OverlayTextValue {
enum : qsizetype {
    Text = 0, FontName = 1, FontSize = 2, Bold = 3, Italic = 4, Underline = 5, TextColor = 6, Align = 7,
    Left = 8, Top = 9, Right = 10, Bottom = 11, Transparent = 12, BackRed = 13, BackGreen = 14, BackBlue = 15,
};
}
namespace OverlayImageValue {
enum : qsizetype {
    File = 0, Align = 1, Left = 2, Top = 3, Right = 4, Bottom = 5, Transparent = 6, TransparentColor = 7,
    Opacity = 8,
};
}
namespace RotateValue {
enum : qsizetype { Angle = 0, Color = 1 };
}
namespace ResizeValue {
enum : qsizetype { Type = 0, Width = 1, Height = 2 };
}
namespace AddBorderValue {
enum : qsizetype { Top = 0, Left = 1, Right = 2, Bottom = 3, Red = 4, Green = 5, Blue = 6 };
}
// Buttonize and glass frame (the glass frame has only the size).
namespace FrameValue {
enum : qsizetype { Size = 0, Red = 1, Green = 2, Blue = 3 };
}
// Blur and sharpen.
namespace LevelValue {
enum : qsizetype { Level = 0 };
}
// The matrix and the convolution filter: the filter's stored array.
namespace FilterValue {
enum : qsizetype { Values = 0 };
}
namespace BrightnessContrastValue {
enum : qsizetype { Brightness = 0, Contrast = 1 };
}
namespace ReplaceColorValue {
enum : qsizetype { OldRed = 0, OldGreen = 1, OldBlue = 2, NewColor = 3, Tolerance = 4 };
}
namespace HistogramValue {
enum : qsizetype { Low = 0, High = 1, Red = 2, Green = 3, Blue = 4 };
}
namespace ColorDepthValue {
enum : qsizetype { Depth = 0, Count = 1 };
}

// All 23 definitions in table order.
const std::vector<ActionDefinition> &actionDefinitions();
// The definition of an action number, or nullptr for 13, 17 and unknown numbers.
const ActionDefinition *findAction(long long number);

// Builds the global action table {name, number} rows. Called once at start-up.
void INITIALIZEACTIONS();
// The action table itself (shared, not a copy). Built on first use if start-up has not run.
rt::Value GETACTIONS();
// The name of the action number, or "" for a number that has none.
QString GETACTIONDESC(long long number);

// Builds a command for the action from a reader of the dialog's properties:
// {number, description, read(property) for each value in order}. Unknown numbers give {}.
rt::Value buildCommand(long long number, const QString &description,
                       const std::function<rt::Value(const char *property)> &read);

// True when the command has an action number of the table, the element count of that action,
// a string description and values of the kinds the layout gives. The filter arrays of actions
// 14 and 15 are checked too (9 numeric coefficients and the six flags and factor; at least 49
// numeric coefficients and a numeric level).
bool commandFitsLayout(const rt::Value &command);

// True when the value is an array whose first count elements are numbers: the check a filter
// array gets both when a stored command is checked and when it is applied.
bool allNumbers(const rt::Value &array, qsizetype count);
