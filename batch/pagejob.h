// The page job of the web-page generator and the six settings arrays that the generator pages
// publish. Their positions are a stored format (saved web-page settings hold the same arrays),
// so the index names below are the only place that spells them out; they are 0-based indexes
// into the rt::Value arrays.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

namespace pagejob {

// The job: {base folder, source files, thumbnails, final images, pages, properties, table,
// navigation}.
enum Job { BaseFolder, SourceFiles, Thumbnails, FinalImages, Pages, Properties, Table, Navigation, JobSize };

enum Thumbs {
    TFormat, TFolder, TResizeType, TWidth, THeight, TNaming, TSuffix, TPrefix, TOverwrite, TCommands,
    TQuality, TProgressive, TCaptionName, TCaptionSize, TCaptionDims, ThumbsSize
};

enum Final {
    FCreate, FFormat, FFolder, FReserved1, FReserved2, FReserved3, FNaming, FSuffix, FPrefix, FOverwrite,
    FCommands, FQuality, FProgressive, FinalSize
};

enum PagesPos {
    PThumbFolder, PThumbBase, PThumbSuffix, PImageFolder, PUseImageName, PImageBase, PImageSuffix, POverwrite,
    PagesSize
};

enum Props {
    PrTitle, PrUseLogo, PrLogo, PrUseBack, PrBack, PrBackColor, PrTextColor, PrLinkColor, PrVisitedColor,
    PrActiveColor, PrUseTop, PrTop, PrUseLeft, PrLeft, PrKeywords, PropsSize
};

enum TablePos {
    TbRows, TbCols, TbWidth, TbAlign, TbBorder, TbPadding, TbSpacing, TbTableColor, TbCellColor,
    TbBorderColor, TbBackground, TableSize
};

// Navigation: {master index, home, next, previous, up}; a link is {kind, text, image[, URL]}.
enum Nav { NIndex, NHome, NNext, NPrev, NUp, NavSize };
enum Link { LKind, LText, LImage, LUrl };
enum LinkKind { NoLink = 1, ImageLink = 2, TextLink = 3 };

// The defaults each generator page starts from.
rt::Value defaultThumbnailsData();
rt::Value defaultFinalImageData();
rt::Value defaultHtmlPagesData();
rt::Value defaultPropertiesData();
rt::Value defaultTableData();
rt::Value defaultNavigationData();

rt::Value colorTriple(int red, int green, int blue);

// Elements of the job by name.
inline rt::Value part(const rt::Value &job, Job which) { return job.at(which); }
inline rt::Value get(const rt::Value &job, Job which, int position) { return job.at(which).at(position); }
inline QString text(const rt::Value &job, Job which, int position) { return get(job, which, position).toString(); }
inline bool flag(const rt::Value &job, Job which, int position) { return get(job, which, position).toBool(); }
inline long long number(const rt::Value &job, Job which, int position) { return get(job, which, position).toInt(); }

QString separator();

// The base folder, followed by the subfolder and a separator when the subfolder is not empty.
QString folderBelowBase(const rt::Value &job, const QString &subfolder);
QString thumbPageFolder(const rt::Value &job);
QString imagePageFolder(const rt::Value &job);

} // namespace pagejob
