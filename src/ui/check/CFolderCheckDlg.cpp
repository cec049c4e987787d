/*
 * Runs the folder check once, while the window is being built, and shows each finding as a line of
 * text that can be read and copied. The count taken then decides the summary wording, whether the
 * text box shows, whether copying is enabled and how large the window opens. The check is not
 * repeated while the window stays open, so later changes to the files do not appear.
 */
#include "ui/check/CFolderCheckDlg.h"

#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/FolderCheck.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFolderCheckDlg::CFolderCheckDlg(CObDoc& doc, QWidget* parent) : QDialog(parent)
{
    setObjectName("folderCheck");
    setWindowTitle(toQt(LoadString(str::kCheckFolderTitle)));
    const std::vector<FolderFinding> findings = checkFolder(doc.files(), doc);
    m_count = static_cast<int>(findings.size());

    auto* summary = new QLabel(this);
    summary->setObjectName("summary");
    summary->setWordWrap(true);
    summary->setText(m_count == 0 ? toQt(LoadString(str::kCheckFolderClean))
                                  : toQt(FormatString(str::kCheckFolderFindings, std::to_string(m_count))));
    m_findings = new QPlainTextEdit(this);
    m_findings->setObjectName("findings");
    m_findings->setReadOnly(true);
    m_findings->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_findings->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList lines;
    for (const FolderFinding& f : findings)
        lines << QString::fromStdString(findingLine(f)); // file names and numbers: plain ASCII
    m_findings->setPlainText(lines.join('\n'));
    // With no findings the box is hidden rather than shown empty; the summary label alone then
    // carries the result.
    m_findings->setVisible(m_count > 0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copy =
        buttons->addButton(toQt(LoadString(str::kCheckFolderCopy)), QDialogButtonBox::ActionRole);
    copy->setObjectName("copy");
    copy->setEnabled(m_count > 0);
    QPushButton* close = buttons->addButton(toQt(LoadString(str::kClose)), QDialogButtonBox::RejectRole);
    close->setObjectName("close");
    // Enter closes the window; together with the focus set at the end, copying takes a deliberate
    // click.
    close->setDefault(true);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(findingsText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(m_findings, 1);
    layout->addWidget(buttons);
    resize(m_count > 0 ? QSize(640, 360) : QSize(420, 120));
    close->setFocus();
}

// Reads back what the box holds, the lines joined by '\n', so the clipboard gets exactly the text
// on view and an empty string when nothing was found.
QString CFolderCheckDlg::findingsText() const
{
    return m_findings->toPlainText();
}
