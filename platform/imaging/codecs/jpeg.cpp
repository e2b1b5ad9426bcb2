#include "platform/imaging/codecs/jpeg.h"

#include "platform/imaging/codecs/memoryhint.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/filenames.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QFile>

#include <jerror.h>
#include <jpeglib.h>

namespace img {

namespace {

// Enough for the coefficients of the largest allowed picture in full colour.
constexpr long maxDecoderMemory = long(maxImagePixels / 64 * 3 * 128 + (64 << 20));

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool truncated = false;
    bool outOfMemory = false;
};

void errorExit(j_common_ptr cinfo)
{
    const int code = cinfo->err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        reinterpret_cast<ErrorManager *>(cinfo->err)->outOfMemory = true;
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void emitMessage(j_common_ptr cinfo, int level)
{
    // Only warnings (level -1) matter: a premature end means a truncated file.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager *>(cinfo->err)->truncated = true;
}

void outputMessage(j_common_ptr) {}

void installErrors(ErrorManager &errors)
{
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = errorExit;
    errors.pub.emit_message = emitMessage;
    errors.pub.output_message = outputMessage;
}

struct FileSourceManager;
struct StreamSourceManager;

// What the decoder keeps across the setjmp, so nothing needs to survive in registers.
struct DecodeJob {
    Source *source = nullptr;
    int denominator = 1;
    bool headerOnly = false;
    int boxWidth = 0;
    int boxHeight = 0;
    int trueWidth = 0;
    int trueHeight = 0;
    int components = 0;
    RgbImage image;
    std::vector<uint8_t> cmykRow;
    int error = IS_ERR_BADJPG;
    FileSourceManager *fileSource = nullptr; // header reads on a partial source
    StreamSourceManager *streamSource = nullptr;
};

int pickDenominator(const DecodeJob &job, int width, int height)
{
    if (job.boxWidth <= 0 || job.boxHeight <= 0)
        return 1;
    double fitW = width, fitH = height;
    if (width > job.boxWidth || height > job.boxHeight) {
        const double r = std::min(double(job.boxWidth) / width, double(job.boxHeight) / height);
        fitW = width * r;
        fitH = height * r;
    }
    for (int d : {8, 4, 2}) {
        // libjpeg rounds scaled sizes up.
        const int w = (width + d - 1) / d;
        const int h = (height + d - 1) / d;
        if (w >= int(fitW + 0.5) && h >= int(fitH + 0.5))
            return d;
    }
    return 1;
}

void cmykToRgb(const uint8_t *in, uint8_t *out, int width, bool adobeInverted)
{
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Inverted values are the amount of light left, so RGB is their product with K.
        out[0] = uint8_t((c * k + 127) / 255);
        out[1] = uint8_t((m * k + 127) / 255);
        out[2] = uint8_t((y * k + 127) / 255);
    }
}

int scaledBlockSize(const jpeg_component_info &comp)
{
#if JPEG_LIB_VERSION >= 70
    return std::max(comp.DCT_h_scaled_size, comp.DCT_v_scaled_size);
#else
    return comp.DCT_scaled_size;
#endif
}

// True when every coefficient the scaled output is made from is in. A full-size component
// becomes one pixel per block, its DC alone; a subsampled one is scaled to 2x2 (or more)
// pixels per block by the IDCT, which takes the low AC coefficients too. All of them must be
// complete, the DC too: the first scan of a usual progression leaves the DC's lowest bit out
// (a point transform of 1), which leaves a block up to an eighth of the DC quantiser off:
// several levels at ordinary qualities. Reading goes on to the DC's refinement scan.
bool scaledCoefficientsComplete(const jpeg_decompress_struct &cinfo)
{
    if (!cinfo.coef_bits)
        return false;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const int k = scaledBlockSize(cinfo.comp_info[c]);
        if (k < 1 || k > 8)
            return false;
        for (int r = 0; r < k; ++r)
            for (int col = 0; col < k; ++col)
                if (cinfo.coef_bits[c][r * 8 + col] != 0)
                    return false;
    }
    return true;
}

// Feeds the decoder from an open file: the header reader of a source holding only a file's
// first bytes reads on from there, skipping segments by seeking.
struct FileSourceManager {
    jpeg_source_mgr pub;
    QFile *file = nullptr;
    std::vector<JOCTET> buffer;
};

void initFileSource(j_decompress_ptr) {}

boolean fillFileBuffer(j_decompress_ptr cinfo)
{
    auto *m = reinterpret_cast<FileSourceManager *>(cinfo->src);
    qint64 got = m->file->read(reinterpret_cast<char *>(m->buffer.data()), qint64(m->buffer.size()));
    if (got <= 0) {
        // The end of the file: an end marker lets the decoder stop cleanly.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        m->buffer[0] = 0xff;
        m->buffer[1] = JPEG_EOI;
        got = 2;
    }
    m->pub.next_input_byte = m->buffer.data();
    m->pub.bytes_in_buffer = size_t(got);
    return TRUE;
}

// Skips inside the decoder's buffer where it can; otherwise empties it and answers how many of
// the bytes to skip lie beyond it.
size_t skipInBuffer(jpeg_source_mgr &pub, long count)
{
    if (count <= 0)
        return 0;
    if (size_t(count) <= pub.bytes_in_buffer) {
        pub.next_input_byte += count;
        pub.bytes_in_buffer -= size_t(count);
        return 0;
    }
    const size_t beyond = size_t(count) - pub.bytes_in_buffer;
    pub.bytes_in_buffer = 0;
    return beyond;
}

void skipFileData(j_decompress_ptr cinfo, long count)
{
    auto *m = reinterpret_cast<FileSourceManager *>(cinfo->src);
    if (const size_t beyond = skipInBuffer(m->pub, count))
        m->file->seek(std::min(m->file->size(), m->file->pos() + qint64(beyond)));
}

void termFileSource(j_decompress_ptr) {}

// Feeds the decoder from the source as it asks: the bytes in memory at once, a file through the
// source's window.
struct StreamSourceManager {
    jpeg_source_mgr pub;
    Source *source = nullptr;
};

boolean fillFromSource(j_decompress_ptr cinfo)
{
    static const JOCTET endMarker[2] = {0xff, JPEG_EOI};
    auto *m = reinterpret_cast<StreamSourceManager *>(cinfo->src);
    const uint8_t *bytes = nullptr;
    size_t count = m->source->readChunk(bytes);
    if (count == 0) {
        // The end of the data: an end marker lets the decoder stop cleanly.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        bytes = endMarker;
        count = 2;
    }
    m->pub.next_input_byte = bytes;
    m->pub.bytes_in_buffer = count;
    return TRUE;
}

void skipSourceData(j_decompress_ptr cinfo, long count)
{
    auto *m = reinterpret_cast<StreamSourceManager *>(cinfo->src);
    if (const size_t beyond = skipInBuffer(m->pub, count))
        m->source->seek(int64_t(std::min(beyond, m->source->remaining())), 1);
}

bool runDecode(jpeg_decompress_struct &cinfo, DecodeJob &job)
{
    if (job.fileSource) {
        FileSourceManager &m = *job.fileSource;
        m.pub.init_source = initFileSource;
        m.pub.fill_input_buffer = fillFileBuffer;
        m.pub.skip_input_data = skipFileData;
        m.pub.resync_to_restart = jpeg_resync_to_restart;
        m.pub.term_source = termFileSource;
        m.pub.bytes_in_buffer = 0;
        m.pub.next_input_byte = nullptr;
        cinfo.src = &m.pub;
    } else {
        StreamSourceManager &m = *job.streamSource;
        m.source = job.source;
        m.pub.init_source = initFileSource;
        m.pub.fill_input_buffer = fillFromSource;
        m.pub.skip_input_data = skipSourceData;
        m.pub.resync_to_restart = jpeg_resync_to_restart;
        m.pub.term_source = termFileSource;
        m.pub.bytes_in_buffer = 0;
        m.pub.next_input_byte = nullptr;
        cinfo.src = &m.pub;
    }
    jpeg_read_header(&cinfo, TRUE);
    job.trueWidth = int(cinfo.image_width);
    job.trueHeight = int(cinfo.image_height);
    job.components = cinfo.num_components;
    if (job.headerOnly)
        return true;
    // Even a flat progressive picture needs a few bits per block; far more pixels than the
    // data could carry is a damaged or hostile header.
    if (uint64_t(job.trueWidth) * uint64_t(job.trueHeight) > (uint64_t(job.source->length()) + 1024) * 4096) {
        job.error = IS_ERR_BADJPG;
        return false;
    }
    // A progressive file is decoded through whole-picture coefficient buffers. Its first scan
    // spends at least one bit on every block, so more blocks than the file has bits is a
    // damaged or hostile header, whatever the picture's size allows.
    if (cinfo.progressive_mode) {
        uint64_t blocks = 0;
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info &comp = cinfo.comp_info[c];
            const uint64_t wide = (uint64_t(cinfo.image_width) * comp.h_samp_factor + 8 * cinfo.max_h_samp_factor - 1)
                                  / (8 * uint64_t(cinfo.max_h_samp_factor));
            const uint64_t high = (uint64_t(cinfo.image_height) * comp.v_samp_factor + 8 * cinfo.max_v_samp_factor - 1)
                                  / (8 * uint64_t(cinfo.max_v_samp_factor));
            blocks += wide * high;
        }
        if (blocks > (uint64_t(job.source->length()) + 1024) * 8) {
            job.error = IS_ERR_BADJPG;
            return false;
        }
    }
    // Without a backing store libjpeg fails, rather than allocates, beyond this.
    cinfo.mem->max_memory_to_use = maxDecoderMemory;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    job.denominator = pickDenominator(job, job.trueWidth, job.trueHeight);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(job.denominator);
    jpeg_calc_output_dimensions(&cinfo);
    if (!RgbImage::sizeAllowed(cinfo.output_width, cinfo.output_height)) {
        job.error = IS_ERR_OUTOFMEMORY;
        return false;
    }
    job.image = RgbImage::create(int(cinfo.output_width), int(cinfo.output_height));
    if (job.image.isNull()) {
        job.error = IS_ERR_OUTOFMEMORY;
        return false;
    }
    codec::adviseLargeBuffer(job.image.data(), job.image.byteSize());
    if (cmyk)
        job.cmykRow.resize(size_t(cinfo.output_width) * 4);
    // At 1/8 each luminance block becomes one pixel made from its DC coefficient alone, so a
    // progressive file can stop reading once the few coefficients the scaled picture is made
    // of are in.
    const bool dcOnly = job.denominator == 8 && cinfo.progressive_mode;
    if (dcOnly) {
        cinfo.buffered_image = TRUE;
        cinfo.do_block_smoothing = FALSE; // smoothing would blur the DC values we stop at
        jpeg_start_decompress(&cinfo);
        for (;;) {
            const int state = jpeg_consume_input(&cinfo);
            if (state == JPEG_REACHED_EOI || state == JPEG_SUSPENDED)
                break;
            if (state == JPEG_SCAN_COMPLETED && scaledCoefficientsComplete(cinfo))
                break;
        }
        jpeg_start_output(&cinfo, cinfo.input_scan_number);
    } else {
        jpeg_start_decompress(&cinfo);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        if (cmyk) {
            JSAMPROW row = job.cmykRow.data();
            const int y = int(cinfo.output_scanline);
            jpeg_read_scanlines(&cinfo, &row, 1);
            cmykToRgb(job.cmykRow.data(), job.image.row(y), int(cinfo.output_width), cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW rows[16];
            const int first = int(cinfo.output_scanline);
            const int count = std::min<int>(16, int(cinfo.output_height) - first);
            for (int i = 0; i < count; ++i)
                rows[i] = job.image.row(first + i);
            jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count));
        }
    }
    if (dcOnly) {
        jpeg_finish_output(&cinfo);
        jpeg_abort_decompress(&cinfo);
    } else {
        jpeg_finish_decompress(&cinfo);
    }
    return true;
}

bool decode(DecodeJob &job)
{
    StreamSourceManager stream;
    job.streamSource = &stream;
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    installErrors(errors);
    cinfo.err = &errors.pub;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        job.image = RgbImage();
        ISSetLastError(errors.outOfMemory ? IS_ERR_OUTOFMEMORY : job.error);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    const bool ok = runDecode(cinfo, job);
    jpeg_destroy_decompress(&cinfo);
    if (ok && errors.truncated)
        job.error = IS_ERR_BADJPG;
    if (!ok || errors.truncated) {
        job.image = RgbImage();
        ISSetLastError(job.error);
        return false;
    }
    return true;
}

struct DestManager {
    jpeg_destination_mgr pub;
    Dest *dest;
    std::vector<uint8_t> buffer;
    bool failed = false;
};

void initDestination(j_compress_ptr cinfo)
{
    auto *m = reinterpret_cast<DestManager *>(cinfo->dest);
    m->pub.next_output_byte = m->buffer.data();
    m->pub.free_in_buffer = m->buffer.size();
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    auto *m = reinterpret_cast<DestManager *>(cinfo->dest);
    if (!m->dest->write(m->buffer.data(), m->buffer.size()))
        m->failed = true;
    m->pub.next_output_byte = m->buffer.data();
    m->pub.free_in_buffer = m->buffer.size();
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    auto *m = reinterpret_cast<DestManager *>(cinfo->dest);
    if (!m->dest->write(m->buffer.data(), m->buffer.size() - m->pub.free_in_buffer))
        m->failed = true;
}

bool runEncode(jpeg_compress_struct &cinfo, const RgbImage &image, int quality, bool progressive)
{
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[16];
        const int first = int(cinfo.next_scanline);
        const int count = std::min<int>(16, image.height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(image.row(first + i));
        jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

RgbImage ISReadJPGToRGB(Source &source)
{
    DecodeJob job;
    job.source = &source;
    if (!decode(job))
        return {};
    return std::move(job.image);
}

RgbImage readJpegToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    DecodeJob job;
    job.source = &source;
    job.boxWidth = boxWidth;
    job.boxHeight = boxHeight;
    if (!decode(job))
        return {};
    trueWidth = job.trueWidth;
    trueHeight = job.trueHeight;
    return std::move(job.image);
}

bool ISGetJPGDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    DecodeJob job;
    job.source = &source;
    job.headerOnly = true;
    QFile file;
    FileSourceManager manager;
    if (source.isPartial()) {
        if (!sys::openFile(file, source.path(), QIODevice::ReadOnly)) {
            ISSetLastError(IS_ERR_FILEREAD);
            return false;
        }
        manager.file = &file;
        manager.buffer.resize(4096);
        job.fileSource = &manager;
    }
    if (!decode(job))
        return false;
    width = job.trueWidth;
    height = job.trueHeight;
    bitsPerPixel = job.components * 8;
    return true;
}

namespace {

// Everything the encoder needs after its setjmp lives in memory, not in registers.
struct EncodeJob {
    const RgbImage *image = nullptr;
    int quality = 80;
    bool progressive = false;
    DestManager manager;
};

bool encode(EncodeJob &job)
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    installErrors(errors);
    cinfo.err = &errors.pub;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        ISSetLastError(IS_ERR_BADJPG);
        return false;
    }
    jpeg_create_compress(&cinfo);
    job.manager.pub.init_destination = initDestination;
    job.manager.pub.empty_output_buffer = emptyBuffer;
    job.manager.pub.term_destination = termDestination;
    cinfo.dest = &job.manager.pub;
    runEncode(cinfo, *job.image, job.quality, job.progressive);
    jpeg_destroy_compress(&cinfo);
    if (job.manager.failed) {
        ISSetLastError(IS_ERR_FILEWRITE);
        return false;
    }
    return true;
}

} // namespace

bool ISWriteRGBToJPG(Dest &dest, const RgbImage &image, int quality, int progressive)
{
    if (image.isNull() || !dest.isOpen() || image.width() > 65500 || image.height() > 65500) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    EncodeJob job;
    job.image = &image;
    job.quality = std::clamp(quality, 1, 100);
    job.progressive = progressive != 0;
    job.manager.dest = &dest;
    job.manager.buffer.resize(1 << 16);
    return encode(job);
}

} // namespace img
