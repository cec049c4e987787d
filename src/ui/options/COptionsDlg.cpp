/*
 * Shows the general settings in a form and builds a new set from it on request. The constructor
 * creates the controls, lays them out, loads the values and connects the signals last. The bar
 * style and the bar colour are kept in m_barStyle and m_barColour because their buttons hold no
 * value; the other settings are read back from the controls by options(). The settings passed in
 * are only copied, so Cancel has nothing to undo.
 */
#include "ui/options/COptionsDlg.h"

#include "platform/qt/QtText.h"
#include "rules/BrotherRules.h"
#include "rules/OptionsRules.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/widgets/CNumberListBox.h"
#include "ui/widgets/ColourChoice.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMaxTitleChars = 100;
} // namespace

// Most controls are created without a parent and get one from the layouts. The values are loaded
// only after that, because making a control without a parent visible would open it as a window of
// its own.
COptionsDlg::COptionsDlg(const GeneralSettings& options, const std::string& languageCode, QWidget* parent)
    : QDialog(parent), m_options(options), m_barStyle(options.barStyle), m_barColour(options.barColor)
{
    setObjectName(ctl::options::kDialog);
    setWindowTitle(QStringLiteral("Opsyon yo"));
    m_otherDateFormat = check(ctl::options::kOtherDateFormat, "Ilitize Diferan Fòm Dat ( dd mmm yy )");
    m_hospitality = check(ctl::options::kHospitality, "Pwograme Ospitalite");
    m_readers = check(ctl::options::kReaders, "Pwograme Lektè Toudegad");
    m_calendarYear = new QRadioButton(QString::fromUtf8("Année civile (jan-déc)"));
    m_calendarYear->setObjectName(ctl::options::kCalendarYear);
    m_serviceYear = new QRadioButton(QString::fromUtf8("Année de Service (sep-aoû)"));
    m_serviceYear->setObjectName(ctl::options::kServiceYear);
    m_showReader = check(ctl::options::kShowReader, "Mete Lektè Toudegad");
    m_noTalkNumbers = check(ctl::options::kNoTalkNumbers, "Retire Nimewo Diskou");
    m_noOutgoing = check(ctl::options::kNoOutgoing, "Retire Oratè kap Soti");
    m_title = new QLineEdit(toQt(options.title));
    m_title->setObjectName(ctl::options::kTitle);
    limitEdit(m_title, kMaxTitleChars);
    m_barButton = new QPushButton;
    m_barButton->setObjectName(ctl::options::kBarStyle);
    int widest = 0; // the button keeps one width through its captions
    // Each caption is tried on the button to measure it. The last one stays there until
    // showBarStyle() sets the real one at the end.
    for (int style = 0; style < kBarStyleCount; ++style) {
        m_barButton->setText(toQt(barStyleCaption(style)));
        widest = std::max(widest, m_barButton->sizeHint().width());
    }
    // Two average characters are added as spare room: with captions needing 80, 95 and 90 pixels
    // and an average character of 7, the minimum is 95 + 14 = 109.
    m_barButton->setMinimumWidth(widest + m_barButton->fontMetrics().averageCharWidth() * 2);
    m_colourButton = new QPushButton(QStringLiteral("Color"));
    m_colourButton->setObjectName(ctl::options::kBarColour);
    m_topMargin = new CNumberListBox(kMaxMarginValue);
    m_topMargin->setObjectName(ctl::options::kTopMargin);
    m_leftMargin = new CNumberListBox(kMaxMarginValue);
    m_leftMargin->setObjectName(ctl::options::kLeftMargin);
    m_printDate = check(ctl::options::kPrintDate, "Enprime Dat Enpresyon");
    m_autoCap = check(ctl::options::kAutoCap, "Kapitalize Otomatikman");
    auto* ok = new QPushButton(toQt(LoadString(str::kOk)));
    ok->setObjectName(ctl::kOk);
    ok->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)));
    cancel->setObjectName(ctl::kCancel);

    auto* changeover = new QGroupBox(QString::fromUtf8(" Changement d'heure de réunion "));
    auto* changeoverLayout = new QVBoxLayout(changeover);
    // Both radio buttons become children of the same group box, which makes them exclusive. That
    // is why options() needs to read only m_serviceYear.
    changeoverLayout->addWidget(m_calendarYear);
    changeoverLayout->addWidget(m_serviceYear);
    auto* printed = new QGroupBox(QStringLiteral(" Pwogram Enprime "));
    auto* printedLayout = new QVBoxLayout(printed);
    printedLayout->addWidget(m_showReader);
    printedLayout->addWidget(m_noTalkNumbers);
    printedLayout->addWidget(m_noOutgoing);
    auto* look = new QGroupBox;
    auto* lookLayout = new QVBoxLayout(look);
    auto* bar = new QHBoxLayout;
    // The stretch gives the style button the whole row while the colour button is hidden.
    bar->addWidget(m_barButton, 1);
    bar->addWidget(m_colourButton);
    lookLayout->addLayout(bar);
    auto* margins = new QFormLayout;
    auto* topLabel = new QLabel(QStringLiteral("Maj &Anwo ( 100ths of an inch )"));
    // The letter marked with & in a label works as a shortcut only through the buddy: Alt+A goes
    // to the top margin, Alt+G to the left one.
    topLabel->setBuddy(m_topMargin);
    auto* leftLabel = new QLabel(QStringLiteral("Maj a &Gauch ( 100ths of an inch )"));
    leftLabel->setBuddy(m_leftMargin);
    margins->addRow(topLabel, m_topMargin);
    margins->addRow(leftLabel, m_leftMargin);
    lookLayout->addLayout(margins);
    lookLayout->addWidget(m_printDate);
    lookLayout->addWidget(m_autoCap);
    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel(QStringLiteral("&Tit Pwogram nan"));
    titleLabel->setBuddy(m_title);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(m_title, 1);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(m_otherDateFormat);
    left->addWidget(m_hospitality);
    left->addWidget(m_readers);
    left->addWidget(changeover);
    left->addWidget(printed);
    // The stretch takes the spare height, so the boxes stay together at the top when the right
    // column is the taller one.
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(look, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(titleRow);
    layout->addLayout(closing);

    // Any value other than 0 counts as on, and options() writes back 1 or 0, so a stored 2 would
    // come back as 1.
    m_otherDateFormat->setChecked(options.dayFirst != 0);
    m_hospitality->setChecked(options.hospitality != 0);
    m_readers->setChecked(options.readers != 0);
    (options.serviceYear ? m_serviceYear : m_calendarYear)->setChecked(true);
    m_showReader->setChecked(options.showReader != 0);
    // The signal that follows m_readers is connected further down, so the first state is set here.
    // The box is hidden, not cleared: options() still returns its state.
    m_showReader->setVisible(m_readers->isChecked());
    m_noTalkNumbers->setChecked(options.noTalkNumbers != 0);
    m_noOutgoing->setChecked(options.noOutgoing != 0);
    m_printDate->setChecked(options.printDate != 0);
    m_autoCap->setChecked(options.autoCap != 0);
    // Where the language does not offer it, the hidden box still carries the stored value through
    // to options().
    m_autoCap->setVisible(brother::offersAutoCap(languageCode));
    m_topMargin->setValue(options.topMargin);
    m_leftMargin->setValue(options.leftMargin);
    showBarStyle();

    // Tab goes down the left column, down the right one, then to the title and the buttons.
    QWidget* const order[] = {m_otherDateFormat,
                              m_hospitality,
                              m_readers,
                              m_calendarYear,
                              m_serviceYear,
                              m_showReader,
                              m_noTalkNumbers,
                              m_noOutgoing,
                              m_barButton,
                              m_colourButton,
                              m_topMargin,
                              m_leftMargin,
                              m_printDate,
                              m_autoCap,
                              m_title,
                              ok,
                              cancel};
    // Each step links a control to the one before it, so 17 controls make 16 links. Qt needs both
    // in the same window, which holds only once the layouts are in place.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_readers, &QCheckBox::toggled, m_showReader, &QWidget::setVisible);
    connect(m_barButton, &QPushButton::clicked, this, &COptionsDlg::nextBarStyle);
    connect(m_colourButton, &QPushButton::clicked, this, &COptionsDlg::chooseBarColour);
    // OK only closes the dialog with the accepted result; the caller then reads options().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The caption is UTF-8, as the accented letters in the captions need. The box has no parent yet;
// the layout it is added to provides one.
QCheckBox* COptionsDlg::check(const char* id, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(id);
    return box;
}

// The colour can be chosen only for kColourBar. m_barColour is kept under the other styles, so it
// is still there when the user comes back to that one.
void COptionsDlg::showBarStyle()
{
    m_barButton->setText(toQt(barStyleCaption(m_barStyle)));
    m_colourButton->setVisible(m_barStyle == kColourBar);
}

void COptionsDlg::nextBarStyle()
{
    // The leading :: is needed: without it the name would find this method, which takes no
    // argument, and not the free function.
    m_barStyle = ::nextBarStyle(m_barStyle);
    showBarStyle();
}

void COptionsDlg::chooseBarColour()
{
    // Without a chosen colour the result is empty and the old colour stays.
    if (const auto chosen = chooseColour(m_barColour, this))
        m_barColour = *chosen;
}

GeneralSettings COptionsDlg::options() const
{
    // Starting from the copy taken at opening keeps any setting that has no control here.
    GeneralSettings o = m_options;
    // The cast keeps only the low 8 bits, so kMaxMarginValue must not exceed 255.
    o.topMargin = static_cast<std::uint8_t>(m_topMargin->value());
    o.leftMargin = static_cast<std::uint8_t>(m_leftMargin->value());
    o.dayFirst = m_otherDateFormat->isChecked() ? 1 : 0;
    o.hospitality = m_hospitality->isChecked() ? 1 : 0;
    o.readers = m_readers->isChecked() ? 1 : 0;
    o.serviceYear = m_serviceYear->isChecked();
    o.showReader = m_showReader->isChecked() ? 1 : 0;
    o.noTalkNumbers = m_noTalkNumbers->isChecked() ? 1 : 0;
    o.noOutgoing = m_noOutgoing->isChecked() ? 1 : 0;
    o.title = fromQt(m_title->text());
    o.barStyle = static_cast<std::uint8_t>(m_barStyle);
    o.barColor = m_barColour;
    o.printDate = m_printDate->isChecked() ? 1 : 0;
    o.autoCap = m_autoCap->isChecked() ? 1 : 0;
    return o;
}
