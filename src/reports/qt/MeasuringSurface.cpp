#include "reports/qt/MeasuringSurface.h"

#include "reports/qt/QtSurface.h"

#include <QPaintDevice>

MeasuringSurface::MeasuringSurface(const QPaintDevice& device)
    : m_device(device), m_dpiX(device.logicalDpiX()), m_dpiY(device.logicalDpiY()),
      m_metrics(QFont(), &device)
{
}

void MeasuringSurface::setFont(const FontSpec& font)
{
    // A generator selects its fonts again and again: the metrics are made for a new one only.
    if (m_fontSet && font == m_font)
        return;
    m_font = font;
    m_fontSet = true;
    // The metrics of the device's resolution: the ones a painter on it measures with.
    m_metrics = QFontMetrics(QtSurface::fontOf(font), &m_device);
}

TextExtent MeasuringSurface::measure(const std::string& text)
{
    return QtSurface::extentOf(m_metrics, text);
}
