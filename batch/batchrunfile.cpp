#include "batch/batchrunfile.h"

#include "engine/actions.h"
#include "engine/applyaction.h"
#include "engine/errortexts.h"
#include "engine/geometry.h"
#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "operations/writefailure.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"
#include "platform/runtime/jobrunner.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace {

const QString retrieving = QStringLiteral("Retrieve file ...");
const QString saving = QStringLiteral("Saving ...");

} // namespace

BatchFileOutcome workBatchFile(const BatchFileJob &job, const std::function<void(img::RgbImage)> &previewReady)
{
    BatchFileOutcome outcome;
    if (!job.process && !job.makePreview)
        return outcome;
    if (job.process)
        outcome.actions << retrieving;
    try {
        int width = 0;
        int height = 0;
        QString error;
        img::RgbImage image = CREATERGBFROMFILE(job.source, width, height, error);
        if (job.makePreview && image) {
            img::RgbImage preview = fittedPreviewImage(image, job.previewBox.width(), job.previewBox.height());
            if (previewReady)
                previewReady(std::move(preview));
            else
                outcome.preview = std::move(preview);
        }
        if (!job.process)
            return outcome;
        if (!image) {
            outcome.line = job.source + QStringLiteral(" - ") + error;
            return outcome;
        }

        // The colour count a file's commands leave depends on the commands only (a colour-depth
        // command sets it before anything reads it), so each file starts from the run's first
        // value and ends with the count the one-file-at-a-time run would have had.
        int colorCount = 256;
        // A failed command does not stop the file, but the file is not "Finished" either: its
        // line names the first such command and why. A new-image command that made nothing left
        // the image exactly as it was, and the file goes on from that image. A command that fits
        // no action is not a failure: it does nothing.
        QString commandFailure;
        for (qsizetype c = 0; c < job.commands.size(); ++c) {
            const rt::Value command = job.commands.at(c);
            const QString description = command.at(1).toString();
            outcome.actions << description;
            ActionResult answer = APPLYACTION(image, width, height, colorCount, command);
            if (answer.replaced())
                image = std::move(answer.image);
            else if (answer.failed() && commandFailure.isEmpty())
                commandFailure = description + QStringLiteral(": ") + answer.error;
        }

        outcome.actions << saving;
        // The reason of a failed save is the one this save leaves, not one from before.
        sys::setLastError(0);
        img::ISClearLastError();
        const bool saved = SAVERGB2FILE(image, width, height, job.result, int(job.format), int(job.jpegQuality),
                                        job.progressive != 0 ? 1 : 0, 0.0, colorCount);
        if (!saved)
            outcome.line = job.source + QStringLiteral(" - An error occured during saving: ") + writeFailureReason();
        else if (!commandFailure.isEmpty())
            outcome.line = job.source + QStringLiteral(" - ") + commandFailure;
        else
            outcome.line = job.source + QStringLiteral(" - Finished");
    } catch (const std::bad_alloc &) {
        // On a worker an escaping exception would end the program: the file fails like any other.
        outcome.line = job.source + QStringLiteral(" - ") + GETERRORMSG(img::IS_ERR_OUTOFMEMORY);
    }
    return outcome;
}

std::uint64_t estimatedWorkBytes(int width, int height, std::uint64_t fileBytes, const rt::Value &commands)
{
    auto bytesOf = [](double w, double h) { return std::uint64_t(std::max(1.0, w) * std::max(1.0, h) * 3.0); };
    double w = width;
    double h = height;
    std::uint64_t current = bytesOf(w, h);
    std::uint64_t peak = current;
    for (qsizetype c = 0; c < commands.size(); ++c) {
        const rt::Value command = commands.at(c);
        if (!commandFitsLayout(command))
            continue;
        const ActionDefinition &def = *findAction(command.at(0).toInt());
        const ActionValues values(command);
        double nw = w;
        double nh = h;
        bool makesNew = false;
        switch (def.number) {
        case Action::Resize: {
            int tw = 0, th = 0;
            resizeTarget(int(w), int(h), values.integer(ResizeValue::Type), values.integer(ResizeValue::Width),
                         values.integer(ResizeValue::Height), tw, th);
            if (tw > 0 && th > 0) {
                nw = tw;
                nh = th;
            }
            makesNew = true;
            break;
        }
        case Action::Rotate: {
            const double a = values.real(RotateValue::Angle) * std::numbers::pi / 180.0;
            // The bounding box of the turned picture (a quarter turn swaps the sides exactly).
            constexpr double slack = 1e-6;
            nw = std::ceil(std::abs(w * std::cos(a)) + std::abs(h * std::sin(a)) - slack);
            nh = std::ceil(std::abs(w * std::sin(a)) + std::abs(h * std::cos(a)) - slack);
            makesNew = true;
            break;
        }
        case Action::AddBorder:
            nw = w + double(std::max(0, values.integer(AddBorderValue::Left)))
                 + double(std::max(0, values.integer(AddBorderValue::Right)));
            nh = h + double(std::max(0, values.integer(AddBorderValue::Top)))
                 + double(std::max(0, values.integer(AddBorderValue::Bottom)));
            makesNew = true;
            break;
        case Action::Blur:
        case Action::Sharpen:
        case Action::MedianCut:
        case Action::ApplyFilter:
        case Action::ApplyConvolutionFilter:
        case Action::ChangeColorDepth: // indices and a reduced copy beside the image
            makesNew = true;
            break;
        default:
            break;
        }
        const std::uint64_t next = bytesOf(nw, nh);
        if (makesNew)
            peak = std::max(peak, current + next);
        current = next;
        w = nw;
        h = nh;
    }
    return rt::estimatedJobBytes(fileBytes, peak, current);
}
