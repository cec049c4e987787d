/*
 * Stacks a few fixed labels beside the program icon, with an OK button below, all inside the
 * constructor; the dialog adds no members of its own, so nothing has to be updated later.
 */
#include "app/CAboutDlg.h"

#include "app/ToolIcons.h"
#include "platform/qt/QtText.h"
#include "rules/FrameRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* line(const QString& text, const char* name)
{
    // Created without a parent: the dialog becomes its owner once the layout holding it is
    // installed.
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(ctl::about::kDialog);
    setWindowTitle(QStringLiteral("Enfòmasyon sou Ombry"));
    auto* icon = new QLabel;
    icon->setPixmap(programIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    QLabel* name = line(QStringLiteral("Ombry"), "name");
    // font() gives a copy, so the larger bold version has to be set back on the label.
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(line(toQt(frameTitle()), "title"));
    text->addWidget(line(QStringLiteral("Vèsyon 0.1"), "version"));
    text->addSpacing(8);
    text->addWidget(
        line(QStringLiteral("Lojisyèl lib pou kowòdonatè diskou piblik kongregasyon yo."), "purpose"));
    text->addWidget(line(QStringLiteral("© Ombry developers"), "makers"));

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(ctl::kOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Passing the dialog installs this layout, and the widgets placed in it and in its nested
    // layouts become the dialog's children.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}
