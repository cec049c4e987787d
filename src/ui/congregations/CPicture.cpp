#include "ui/congregations/CPicture.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QRect>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kScreenDpi = 96;

// A JPEG file's scan ends with the end-of-image marker after its last start-of-scan: a file cut
// short lacks it, though the decoder would fill the missing rows with grey and call it a picture.
bool endsItsScan(const QByteArray& bytes)
{
    const qsizetype scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return scan >= 0 && bytes.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) >= 0;
}

// The file error as the system words it, after the file's path.
std::string fileError(Files& files, const std::string& name, int error)
{
    return utf8ToCp1252(files.fullPath(name)) + ": " + std::strerror(error);
}

} // namespace

bool CPicture::Load(Files& files, Prompt& prompt, const std::string& fileName)
{
    Free();
    // A map is a file of the data folder itself: a folder part in a stored name is dropped.
    const std::string name = fileName.substr(fileName.find_last_of("/\\") + 1);
    if (files.size(name) > kMaxFileBytes) {
        prompt.showError(0, kErrorCaption, fileError(files, name, EFBIG));
        return false;
    }
    errno = 0;
    const auto bytes = files.read(name, kMaxFileBytes + 1);
    if (!bytes || bytes->size() > kMaxFileBytes) {
        const int error = bytes ? EFBIG : errno != 0 ? errno : files.exists(name) ? EIO : ENOENT;
        prompt.showError(0, kErrorCaption, fileError(files, name, error));
        return false;
    }
    return LoadBytes(prompt, *bytes);
}

bool CPicture::LoadBytes(Prompt& prompt, const std::string& bytes)
{
    Free();
    const QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The content decides, not the name: a picture of another kind named .jpg is no map.
    const bool jpeg = QImageReader::imageFormat(&buffer) == "jpeg";
    buffer.seek(0);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (!jpeg || !size.isValid() || !endsItsScan(data)) {
        prompt.showError(0, kErrorCaption, kNotAPicture);
        return false;
    }
    // Never more pixels than a printed map needs, in either direction.
    const QSize kept(std::min(size.width(), kMaxWidth), std::min(size.height(), kMaxHeight));
    if (kept != size)
        reader.setScaledSize(kept);
    QImage image = reader.read();
    if (image.isNull()) {
        prompt.showError(0, kErrorCaption, kNotAPicture);
        return false;
    }
    // The file's own density decides its size in inches; without one a pixel is a screen pixel.
    const auto natural = [](int pixels, int dotsPerMeter) {
        const long long perInch = static_cast<long long>(dotsPerMeter) * 254; // ten-thousandths
        return dotsPerMeter > 0 ? static_cast<int>((pixels * kScreenDpi * 10000LL + perInch / 2) / perInch)
                                : pixels;
    };
    m_natural =
        QSize(natural(size.width(), image.dotsPerMeterX()), natural(size.height(), image.dotsPerMeterY()));
    m_image = std::move(image);
    m_fileBytes = bytes.size();
    return true;
}

void CPicture::Free()
{
    m_image = QImage();
    m_natural = QSize();
    m_fileBytes = 0;
}

bool CPicture::Show(QPainter& painter, const QRect& r) const
{
    if (m_image.isNull())
        return false;
    painter.drawImage(r, m_image);
    return true;
}

QSize CPicture::sizeFor(int dpiX, int dpiY) const
{
    return QSize(m_natural.width() * dpiX / kScreenDpi, m_natural.height() * dpiY / kScreenDpi);
}
