/*
 * Asks for the name, kind and keywords of a library item, or shows an existing item with only its
 * keywords open to editing. One of the two Init methods has to run before the dialog is shown:
 * each fills the same path, size, colour and kind fields and ends in ShowItemInfo, which copies
 * them to the widgets. Save merely accepts the dialog once a name is present. Nothing is written
 * to disk here; the caller reads the name and keywords back after acceptance.
 */
#include "files/LibraryFileForm.h"

#include "files/core/LibraryData.h"
#include "files/core/LibraryItemWrite.h"
#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString CommonText(int index, const char* fallback) {
    return FormText(CommonStrings(), index, QString::fromUtf8(fallback));
}

// Gives text such as "640 x 480".
QString SizeOf(int width, int height) { return QStringLiteral("%1 x %2").arg(width).arg(height); }

// The selection's bounds on the design, or none.
std::optional<QRect> SelectionBounds(TMainImageForm& design) {
    // A selection whose region turns out empty counts as none. For an irregular region the
    // enclosing rectangle is returned, so it may cover unselected pixels.
    if (!design.HasSelection()) return std::nullopt;
    const QRegion region = design.SelectionRegion();
    if (region.isEmpty()) return std::nullopt;
    return region.boundingRect();
}

} // namespace

TLibraryFileForm::TLibraryFileForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("LibraryFileForm"));
    setWindowTitle(QStringLiteral("Library File"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    rzgbKind = new QGroupBox(QStringLiteral("Kind"));
    rzrbBitmap = new QRadioButton(QStringLiteral("Bitmap"));
    rzrbBitmap->setObjectName(QStringLiteral("rzrbBitmap"));
    rzrbBitmap->setChecked(true);
    rzrbVector = new QRadioButton(QStringLiteral("Vector"));
    rzrbVector->setObjectName(QStringLiteral("rzrbVector"));
    auto* kinds = new QHBoxLayout(rzgbKind);
    kinds->addWidget(rzrbBitmap);
    kinds->addWidget(rzrbVector);
    // clicked comes from the user alone, so the setChecked in ShowItemInfo does not write back
    // into IsBitmap. Code that changes the kind has to set IsBitmap itself.
    connect(rzrbBitmap, &QRadioButton::clicked, this, [this] { IsBitmap = true; });
    connect(rzrbVector, &QRadioButton::clicked, this, [this] { IsBitmap = false; });
    auto* info = new QGroupBox(QStringLiteral("Information"));
    rzlbSize = new QLabel;
    rzlbColor = new QLabel;
    auto* facts = new QVBoxLayout(info);
    facts->addWidget(rzlbSize);
    facts->addWidget(rzlbColor);
    rzlbPath = new QLabel;
    rzlbPath->setWordWrap(true);
    rzedFileName = new QLineEdit;
    rzedFileName->setObjectName(QStringLiteral("rzedFileName"));
    rzMemoTag = new QPlainTextEdit;
    rzMemoTag->setObjectName(QStringLiteral("rzMemoTag"));
    rzMemoTag->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rzbitbtnSave = new QPushButton(CommonText(21, "Save As"));
    rzbitbtnSave->setObjectName(QStringLiteral("rzbitbtnSave"));
    rzbitbtnCancel = new QPushButton(CommonText(8, "Cancel"));
    rzbitbtnCancel->setObjectName(QStringLiteral("rzbitbtnCancel"));
    connect(rzbitbtnSave, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(rzbitbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(rzbitbtnSave);
    buttons->addWidget(rzbitbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rzgbKind);
    layout->addWidget(info);
    layout->addWidget(rzlbPath);
    layout->addWidget(new QLabel(QStringLiteral("FileName")));
    layout->addWidget(rzedFileName);
    layout->addWidget(new QLabel(QStringLiteral("Tag")));
    layout->addWidget(rzMemoTag, 1);
    layout->addLayout(buttons);
    ApplyDefaultFont(this);
    resize(286, 345);
}

// The size shown is that of the selection's bounds if there is one, otherwise of the whole image,
// and "0 x 0" without an image. The name and keyword fields are left as they stand.
void TLibraryFileForm::InitNewItem(TMainImageForm& design, const QString& folder) {
    ExistingItem = false;
    PathText = folder;
    const TUnionBitmap* image = design.Bitmap();
    if (const std::optional<QRect> bounds = SelectionBounds(design))
        SizeText = SizeOf(bounds->width(), bounds->height());
    else
        SizeText = image ? SizeOf(image->Width, image->Height) : SizeOf(0, 0);
    ColorText = image && image->BitsPerPixel == 8 ? QStringLiteral("256 Color") : QStringLiteral("Full Color");
    // Each new item starts as a bitmap, so Vector cannot remain chosen from before while its
    // button is disabled below.
    IsBitmap = true;
    rzrbVector->setEnabled(CanSaveVector(design));
    ShowItemInfo();
}

void TLibraryFileForm::InitExistingItem(const LibraryData::FileInfo& entry) {
    ExistingItem = true;
    // The entry's actual type decides the kind; whatever is not a BitmapInfo is shown as a vector
    // item in full colour.
    if (const auto* bitmap = dynamic_cast<const LibraryData::BitmapInfo*>(&entry)) {
        ColorText = bitmap->BitCount == 8
                        ? QStringLiteral("256 Color - ColorCount : %1").arg(bitmap->ColorCount)
                        : QStringLiteral("Full Color");
        IsBitmap = true;
    } else {
        ColorText = QStringLiteral("Full Color");
        IsBitmap = false;
    }
    SizeText = SizeOf(entry.Width, entry.Height);
    const QFileInfo file(entry.Name);
    // The path ends in a separator, as the name is shown apart: "/lib/a.tlf" becomes "/lib/" here
    // and "a.tlf" in the name field.
    PathText = QDir::toNativeSeparators(file.absolutePath()) + QDir::separator();
    rzedFileName->setText(file.fileName());
    // appendPlainText adds to what is there, so without this the keywords of an item shown earlier
    // would remain. An entry with a null Tag leaves the memo empty.
    rzMemoTag->clear();
    if (entry.Tag)
        for (int i = 0; i < entry.Tag->GetCount(); ++i) rzMemoTag->appendPlainText(entry.Tag->Get(i));
    ShowItemInfo();
}

void TLibraryFileForm::ShowItemInfo() {
    rzlbPath->setText(QStringLiteral("Path : ") + PathText);
    rzlbSize->setText(QStringLiteral("Size : ") + SizeText);
    rzlbColor->setText(QStringLiteral("Color : ") + ColorText);
    (IsBitmap ? rzrbBitmap : rzrbVector)->setChecked(true);
    // Kind and name are fixed once an item exists; the keyword memo stays open in both cases.
    rzgbKind->setEnabled(!ExistingItem);
    rzedFileName->setEnabled(!ExistingItem);
}

// Without a selection one object on the design is enough. With a selection at least one object has
// to pass the engine's rectangle test, so Vector is not offered for an area that holds none.
bool TLibraryFileForm::CanSaveVector(TMainImageForm& design) {
    if (!design.NVector || design.NVector->ObjectList.empty()) return false;
    const std::optional<QRect> bounds = SelectionBounds(design);
    if (!bounds) return true;
    TVecDraw* engine = VecDrawEngine();
    // The engine is needed only for the selection test; if it is absent the answer is no.
    if (!engine) return false;
    // QRect's right and bottom name the last pixel inside, hence the added 1. A selection from x
    // 10 with width 5 has right() 14 and gives the edge 15.
    const TVecRect rect{bounds->left(), bounds->top(), bounds->right() + 1, bounds->bottom() + 1};
    for (const auto& object : design.NVector->ObjectList)
        if (object && engine->InRectMethod(rect, *object, 0, true)) return true;
    return false;
}

QString TLibraryFileForm::FileName() const { return rzedFileName->text(); }

QStringList TLibraryFileForm::Keywords() const { return LibraryData::KeywordLines(rzMemoTag->toPlainText()); }

void TLibraryFileForm::SaveClicked() {
    // An empty name gets a message and leaves the dialog open with its input intact.
    if (rzedFileName->text().isEmpty()) {
        platform::MessageDlg(MessageTable().GetString(0), platform::mtInformation, platform::mbOKOnly);
        return;
    }
    accept();
}
