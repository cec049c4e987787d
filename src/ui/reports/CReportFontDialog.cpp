#include "ui/reports/CReportFontDialog.h"

#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/widgets/ColourChoice.h"
#include "ui/widgets/ControlIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

CReportFontDialog::CReportFontDialog(const ReportFont& font, int dpiY, const QString& caption,
                                     QWidget* parent)
    : QDialog(parent), m_font(font), m_dpiY(dpiY > 0 ? dpiY : 96), m_rgb(font.rgb)
{
    setWindowTitle(caption);
    m_picker = new QFontDialog(this);
    m_picker->setObjectName(ctl::reportFont::kPicker);
    m_picker->setWindowFlags(Qt::Widget);
    m_picker->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont shown(toQt(font.face));
    shown.setPointSizeF(std::abs(font.height) * 72.0 / m_dpiY);
    shown.setWeight(QFont::Weight(std::clamp(font.weight, 100, 900)));
    shown.setItalic(font.italic != 0);
    // The chooser lists installed families: "Arial" shows as the family that stands in for it.
    m_resolvedFace = QFontInfo(shown).family();
    shown.setFamily(m_resolvedFace);
    m_picker->setCurrentFont(shown);
    m_shown = m_picker->currentFont(); // as the chooser resolved it
    // Strike-out and underline are not the reports' to choose. Their box set the height of the
    // sample's row, so the sample gets an inch of its own.
    for (QCheckBox* box : m_picker->findChildren<QCheckBox*>())
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
    for (QLineEdit* sample : m_picker->findChildren<QLineEdit*>())
        if (auto* group = qobject_cast<QGroupBox*>(sample->parentWidget()))
            group->setMinimumHeight(m_dpiY);
    m_color = new QPushButton(toQt(LoadString(str::kFontColor)), this);
    m_color->setObjectName(ctl::reportFont::kColor);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(toQt(LoadString(str::kOk)), QDialogButtonBox::AcceptRole);
    ok->setObjectName(ctl::kOk);
    ok->setDefault(true);
    buttons->addButton(toQt(LoadString(str::kCancel)), QDialogButtonBox::RejectRole)
        ->setObjectName(ctl::kCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addWidget(m_color, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    connect(m_color, &QPushButton::clicked, this, &CReportFontDialog::chooseColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CReportFontDialog::chooseColor()
{
    if (const auto chosen = chooseColour(m_rgb, this))
        m_rgb = *chosen;
}

ReportFont CReportFontDialog::chosenFont() const
{
    ReportFont out = m_font;
    out.rgb = m_rgb;
    const QFont f = m_picker->currentFont();
    if (f == m_shown)
        return out; // untouched: the stored description stays as it is, face name included
    // The stand-in keeps the stored name, so settings files stay the same on every machine.
    std::string face = f.family() == m_resolvedFace ? m_font.face : fromQt(f.family());
    if (face.size() > kMaxFaceName)
        face.resize(kMaxFaceName);
    out.face = face;
    out.height = -static_cast<int>(std::lround(f.pointSizeF() * m_dpiY / 72.0));
    out.weight = f.weight();
    out.italic = f.italic() ? 1 : 0;
    out.rgb = m_rgb;
    return out;
}
