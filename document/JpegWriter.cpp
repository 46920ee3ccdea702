/*
 * Encodes an image as JPEG through libjpeg into a temporary file and renames it onto the target
 * once it is complete. Errors inside libjpeg come back to Encode by a long jump, and SaveJpeg
 * turns every failure into FALSE after removing the temporary file.
 */
#include "document/JpegWriter.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

#include "platform/FileMove.h"
#include <setjmp.h>

namespace {

// base must stay the first member: OnJpegError casts the pointer to it back to the whole struct.
struct ErrorTrap {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// libjpeg requires that this handler does not return; its default one would end the process.
void OnJpegError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Writes the rows; FALSE when libjpeg reports an error.
bool Encode(FILE* file, const QImage& rgb, int quality, int dpi)
{
    jpeg_compress_struct c{};
    ErrorTrap trap{};
    c.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = OnJpegError;
    // Set before jpeg_create_compress, which can already fail. Destroying is harmless even then,
    // because the struct was zeroed.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, file);
    c.image_width = static_cast<JDIMENSION>(rgb.width());
    c.image_height = static_cast<JDIMENSION>(rgb.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.write_JFIF_header = TRUE;
    c.density_unit = 1; // dots per inch
    c.X_density = static_cast<UINT16>(dpi);
    c.Y_density = static_cast<UINT16>(dpi);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

} // namespace

BOOL SaveJpeg(const QImage& image, const QString& path, int quality, int dpi)
{
    if (image.isNull())
        return FALSE;
    // Three bytes per pixel in RGB order, as Encode tells libjpeg.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // A new file of our own beside the target, then a rename: nothing planted at the
    // name (a link to another file) is written through.
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    const int fd = CreateTempBeside(target, &temp);
    FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.constData());
        }
        return FALSE;
    }
    bool ok = Encode(file, rgb, quality, dpi);
    // fclose writes out the last buffered bytes, so a full disk may show only here. It stands
    // first in the expression so that the file is closed even after a failed encoding.
    ok = std::fclose(file) == 0 && ok;
    // Until this rename succeeds, an existing target keeps its old content.
    ok = ok && std::rename(temp.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    return ok ? TRUE : FALSE;
}
