// Text and paths as they go into the generated pages. Names and texts come from the user and from
// file names, so they are escaped to keep them from breaking or injecting markup; non-ASCII
// characters become character references, so a page stays plain ASCII and needs no declared
// character set. Link paths are percent-encoded segment by segment.
#pragma once

#include <QString>

namespace webtext {

// For element content and attribute values: & < > " ' and every non-ASCII character escaped.
QString escapeHtml(const QString &text);
// One path segment (a file or folder name) for a relative link: everything but the unreserved
// URL characters percent-encoded as UTF-8.
QString encodeSegment(const QString &name);
// A user-given address (the home URL) for an attribute: escaped, not re-encoded.
QString escapeUrl(const QString &url);

} // namespace webtext
