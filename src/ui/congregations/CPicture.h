#pragma once
// A JPEG map of the data folder: read whole through the Files seam within a bound, decoded no
// larger than it is ever drawn, and drawn stretched into a rectangle. Says why a file cannot be
// loaded, under the caption "CPicture Error".
#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

class Files;
class Prompt;
class QPainter;
class QRect;

class CPicture
{
  public:
    // Largest map file read; a map is a picture of a few hundred kilobytes.
    static constexpr std::uint64_t kMaxFileBytes = 16ull * 1024 * 1024;
    // Largest picture kept: the 7 x 5 inches a map is printed at, at 300 pixels per inch. A larger
    // one is decoded scaled down to this; it is only ever drawn stretched into such a rectangle.
    static constexpr int kMaxWidth = 2100, kMaxHeight = 1500;
    static constexpr char kErrorCaption[] = "CPicture Error";
    static constexpr char kNotAPicture[] = "IPicture interface is not supported\t";

    // Reads the file `name` of the data folder (on disk as UTF-8; any folder part is dropped) and
    // makes the picture of it, replacing any picture loaded before. A file that cannot be read, is too
    // large, is not a JPEG or is damaged is told through `prompt` and leaves nothing loaded.
    bool Load(Files& files, Prompt& prompt, const std::string& name);
    // The same for the bytes of a JPEG file already read.
    bool LoadBytes(Prompt& prompt, const std::string& bytes);
    void Free();
    bool loaded() const { return !m_image.isNull(); }
    // Draws the whole picture stretched into `r`; false when none is loaded.
    bool Show(QPainter& painter, const QRect& r) const;
    // The picture's natural size in pixels at 96 pixels per inch, and at `dpi` pixels per inch.
    QSize naturalSize() const { return m_natural; }
    QSize sizeFor(int dpiX, int dpiY) const;
    std::uint64_t fileBytes() const { return m_fileBytes; }
    // The pixels kept: the natural ones, or fewer for a picture larger than it is ever drawn.
    QSize decodedSize() const { return m_image.size(); }

  private:
    QImage m_image;
    QSize m_natural;
    std::uint64_t m_fileBytes = 0;
};
