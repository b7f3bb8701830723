/*
 * Wraps the preview pane in a modal dialog whose Close button ends it as accepted. Keys that reach
 * the dialog are offered to the pane before QDialog handles them.
 */
#include "print/PrintPreviewForm.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TPrintPreviewForm::TPrintPreviewForm(QWidget* owner, TPreviewPages pages) : QDialog(owner) {
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* column = new QVBoxLayout(this);
    Pane = new TPrintPreviewPane(this, std::move(pages));
    column->addWidget(Pane);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TPrintPreviewForm::keyPressEvent(QKeyEvent* event) {
    // PageKey refuses keys other than the two page keys, so Escape still gets to QDialog and
    // closes the window.
    if (Pane->PageKey(event))
        return;
    QDialog::keyPressEvent(event);
}

int ShowPrintPreview(QWidget* owner, TPreviewPages pages) {
    TPrintPreviewForm form(owner, std::move(pages));
    return form.exec();
}
