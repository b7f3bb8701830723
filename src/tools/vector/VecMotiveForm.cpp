/*
 * Shows the motif list as a grid of icons and turns mouse, key and button events into changes of
 * that list or calls on the vector engine. The grid widget holds no data of its own: it paints
 * from the form's List and Current, and hands cell indexes back to the form, which stores the
 * pressed one in Current. Later actions read Current and check it against the list first, since a
 * free cell can be current too. InitForm has to run before ExitForm, because it sets the folder in
 * which default.vml is read and written.
 */
#include "tools/vector/VecMotiveForm.h"
#include "foundation/KeyFocus.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "shell/core/StartupFiles.h"
#include "tools/vector/VectorForm.h"
#include "vector/VectorServices.h"
#include "vector/core/render/VecRender.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kFilter = "Vector Motive Library File (*.vml)";

// The test ignores case, so "Flowers" becomes "Flowers.vml" while "FLOWERS.VML" stays as it is.
QString WithVmlExtension(QString path) {
    if (!path.toLower().endsWith(QStringLiteral(".vml"))) path += QStringLiteral(".vml");
    return path;
}

// The icon grid: motif i in column i mod 6, row i div 6.
class TMotiveGrid : public QWidget {
public:
    explicit TMotiveGrid(TVecMotiveForm& form) : QWidget(&form), form_(form) {
        setObjectName(QStringLiteral("DrawGrid"));
        setFocusPolicy(Qt::StrongFocus);
    }
    // With 50 pixel cells the point (120, 60) gives column 2, row 1 and so index 8. A point right
    // of the sixth column gives -1, as it would otherwise count as a cell of the next row. The
    // index is not checked against the list, so it can name a free cell; the form's methods do
    // that check.
    int IndexAt(QPoint p) const {
        const int c = p.x() / TVecMotiveForm::kCell, r = p.y() / TVecMotiveForm::kCell;
        return c < TVecMotiveForm::kColumns ? r * TVecMotiveForm::kColumns + c : -1;
    }
    // Follows the number of rows, so whoever changes the list calls updateGeometry to have the
    // layout ask again.
    QSize sizeHint() const override {
        return {TVecMotiveForm::kColumns * TVecMotiveForm::kCell, form_.RowCount() * TVecMotiveForm::kCell};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int k = TVecMotiveForm::kCell;
        for (std::size_t i = 0; i < form_.List.Motives.size(); ++i) {
            const TSelvanBitmap* icon = form_.List.Motives[i]->Icon.get();
            // A motif without an allocated icon keeps its cell, which stays white; the motifs
            // after it do not move up.
            if (!icon || !icon->IsAllocated()) continue;
            QImage image(icon->Width, icon->Height, QImage::Format_BGR888);
            // Copied row by row because QImage pads its lines to four bytes: 50 pixels take 150
            // bytes, but a line is 152 long.
            for (int y = 0; y < icon->Height; ++y)
                std::copy_n(icon->Handle.Row(y), 3 * icon->Width, image.scanLine(y));
            // Motif 8 lands in column 2, row 1, with its corner at (100, 50). This is the reverse
            // of IndexAt, and the two must stay in step.
            const QRect cell(int(i) % TVecMotiveForm::kColumns * k, int(i) / TVecMotiveForm::kColumns * k, k, k);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(cell, image);
        }
        p.setPen(Qt::lightGray);
        for (int c = 0; c <= TVecMotiveForm::kColumns; ++c) p.drawLine(c * k, 0, c * k, height());
        for (int r = 0; r <= form_.RowCount(); ++r) p.drawLine(0, r * k, width(), r * k);
        if (form_.Current >= 0) {
            p.setPen(QPen(Qt::blue, 2));
            // The pen is 2 wide and centred on the rectangle, so one pixel of inset and a side of
            // k - 2 keep the frame within its own cell. It is drawn after the grid lines so that
            // they do not cover it.
            p.drawRect(form_.Current % TVecMotiveForm::kColumns * k + 1, form_.Current / TVecMotiveForm::kColumns * k + 1,
                       k - 2, k - 2);
        }
    }
    // Any press makes the cell under the pointer current; the pop-up comes with the context menu event.
    void mousePressEvent(QMouseEvent* e) override { form_.CellPressed(IndexAt(e->position().toPoint()), false, {}); }
    void contextMenuEvent(QContextMenuEvent* e) override { form_.CellPressed(IndexAt(e->pos()), true, e->globalPos()); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) form_.CellClicked(IndexAt(e->position().toPoint()));
    }
    // Qt sends the second press of a double click as this event instead of a press, so the cell is
    // made current here before ChooseMotive reads Current.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        form_.CellPressed(IndexAt(e->position().toPoint()), false, {});
        form_.ChooseMotive();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) form_.ChooseMotive();
    }

private:
    TVecMotiveForm& form_;
};

// The objects drawn into the icon, the square `from` onto its 50 x 50 pixels.
void DrawIcon(TSelvanBitmap& icon, const TVecRect& from, const TVecDataList& objects) {
    // At least 1, so that objects without width do not lead to a division by zero below. Only the
    // width is measured, which is why `from` has to be square: 200 units across give a scale of 50
    // / 200 = 0.25.
    const double side = std::max(1.0, double(from.right) - from.left);
    QImage image(icon.Width, icon.Height, QImage::Format_BGR888);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read back from the image.
        QPainter painter(&image);
        TVecView view;
        view.scale = icon.Width / side;
        view.offsetX = from.left;
        view.offsetY = from.top;
        // The renderer gets copies, not the motif's own objects. An object whose Copy fails is
        // left out of the icon.
        TVecDataList copies;
        for (const auto& o : objects) {
            auto c = std::make_unique<TVecData>(o->WindowNumber);
            if (c->Copy(*o)) copies.push_back(std::move(c));
        }
        TVecRenderer(painter, view, TVecRenderSwitches{}).DrawList(copies);
    }
    for (int y = 0; y < icon.Height; ++y) std::copy_n(image.constScanLine(y), 3 * icon.Width, icon.Handle.Row(y));
}

} // namespace

// A top-level tool window without a Qt parent: the owner is only kept by reference and has to
// outlive this form.
TVecMotiveForm::TVecMotiveForm(TVectorForm& owner) : QWidget(nullptr, Qt::Tool), owner_(owner) {
    setObjectName(QStringLiteral("VecMotiveForm"));
    setProperty(kClosesOnEscapeProperty, true);
    // Loaded before the first T() call, as the title, tool tips and menu entries below take their
    // texts from it.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("VecMotive"));
    setWindowTitle(T(0, "Motive List"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        int hint;
        const char* text;
        void (TVecMotiveForm::*click)();
    } buttons[] = {{"sbInsert", 1, "Insert", &TVecMotiveForm::sbInsertClick},
                   {"sbDelete", 2, "Delete", &TVecMotiveForm::sbDeleteClick},
                   {"sbSave", 3, "Save", &TVecMotiveForm::sbSaveClick},
                   {"sbLoad", 4, "Load", &TVecMotiveForm::sbLoadClick}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(b.name));
        button->setText(QLatin1String(b.text));
        button->setToolTip(T(b.hint, b.text));
        // Copied out of the table because the lambda lives on after the loop and the local table
        // are gone.
        const auto click = b.click;
        connect(button, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
        barLayout->addWidget(button);
    }
    layout->addWidget(bar);
    DrawGrid = new TMotiveGrid(*this);
    layout->addWidget(DrawGrid, 1);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(Status);
    Popup = new QMenu(this);
    delete1 = Popup->addAction(T(2, "Delete"), this, [this] { sbDeleteClick(); });
    delete1->setObjectName(QStringLiteral("delete1"));
    Deleteall1 = Popup->addAction(T(5, "Delete all"), this, [this] { Deleteall1Click(); });
    Deleteall1->setObjectName(QStringLiteral("Deleteall1"));
    Tocanvas1 = Popup->addAction(T(6, "To canvas"), this, [this] { Tocanvas1Click(); });
    Tocanvas1->setObjectName(QStringLiteral("Tocanvas1"));
    // 304 pixels wide: six cells of 50 and the 2 pixel margins on both sides. The 60 added to the
    // height are for the button row and the status line.
    resize(kColumns * kCell + 4, kMinRows * kCell + 60);
}

TVecMotiveForm::~TVecMotiveForm() = default;

// An index whose text is empty shows the built-in English fallback, so a lacking language file
// leaves no blank captions.
QString TVecMotiveForm::T(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

void TVecMotiveForm::Warn(const QString& text) {
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = QStringLiteral("Warning");
    request.text = text;
    platform::PresentMessage(request);
}

QString TVecMotiveForm::DefaultPath() const { return QDir(FolderPath).filePath(QStringLiteral("default.vml")); }

// Rounds up to whole rows and never goes below six: 36 motifs need 6 rows, 37 give (37 + 5) / 6 =
// 7.
int TVecMotiveForm::RowCount() const {
    return std::max<int>(kMinRows, int((List.Motives.size() + kColumns - 1) / kColumns));
}

void TVecMotiveForm::InitForm() {
    LOG_SCOPE("");
    // The user's data folder that also holds the work-area library's motifs.
    FolderPath = QDir(AppDataDir).filePath(QStringLiteral("Motive"));
    // mkpath also succeeds when the folder is already there, so the warning means that it could
    // not be made.
    if (!QDir().mkpath(FolderPath)) {
        Warn(T(7, "The motive folder cannot be made."));
        return;
    }
    const QString path = DefaultPath();
    // No file is the normal state of a first run or after an empty list was left; the list then
    // starts empty without a message.
    if (!QFileInfo::exists(path)) return;
    TVecDraw* draw = owner_.Engine();
    const std::int32_t window = draw ? draw->ActiveWindowNumber() : 0;
    if (!List.LoadFile(path, window)) {
        // Never deleted: kept aside so that nothing the user made is lost.
        const QString aside = SetAsideDamagedFile(path, QStringLiteral("Error"), QDate::currentDate());
        Warn(T(10, "The motive list default.vml is damaged; it was kept as") + QLatin1Char(' ') +
             QFileInfo(aside).fileName());
    }
    DrawGrid->updateGeometry();
    DrawGrid->update();
}

void TVecMotiveForm::ExitForm() {
    LOG_SCOPE("");
    // An empty path means that InitForm has not run, so the file is left alone.
    if (FolderPath.isEmpty()) return;
    const QString path = DefaultPath();
    if (List.Motives.empty()) {
        // Without this the next InitForm would read the old file and bring the deleted motifs
        // back.
        QFile::remove(path);
        return;
    }
    QString why;
    if (!List.SaveFile(path, 0, &why)) Warn(T(11, "The motive list could not be saved; the old file is kept.") + QLatin1Char(' ') + why);
}

// Collects the selected objects of the active window into one new motif. It is built apart from
// the list, so a refused object or a failed AddObject returns with List unchanged.
void TVecMotiveForm::sbInsertClick() {
    LOG_SCOPE("");
    TVecDraw* engine = owner_.Engine();
    TNVector* layer = owner_.NVector();
    if (!engine || !layer) return;
    auto motive = std::make_unique<TVecMotive>();
    const std::int32_t window = engine->ActiveWindowNumber();
    for (auto& o : layer->ObjectList) {
        if (!o || !o->Selected || !o->BelongsTo(window)) continue;
        if (o->IsMotive && o->Children) return Warn(T(8, "A motive object cannot be taken into a motive."));
        if (o->Kind == 5 || o->TextLink) return Warn(T(9, "A text cannot be taken into a motive."));
        if (!motive->AddObject(*o, window)) return;
        o->Selected = false;
    }
    // With nothing selected no empty motif enters the list.
    if (motive->Objects.empty()) return;
    // The icon is made before the push_back, since `motive` is null once it has been moved from.
    motive->MakeIconImage(DrawIcon);
    List.Motives.push_back(std::move(motive));
    layer->HasSelection = false;
    DrawGrid->updateGeometry();
    DrawGrid->update();
    TMainImageForm::RefreshImage();
}

// Current keeps its value after the deletion, so the other methods test it against the new size of
// the list before using it.
void TVecMotiveForm::sbDeleteClick() {
    if (Current < 0 || std::size_t(Current) >= List.Motives.size()) return;
    List.Delete(Current);
    DrawGrid->updateGeometry();
    DrawGrid->update();
}

void TVecMotiveForm::Deleteall1Click() {
    // -1 stands for the whole list here, which is why sbDeleteClick returns on a negative Current
    // before it calls Delete.
    List.Delete(-1);
    DrawGrid->update();
}

void TVecMotiveForm::sbSaveClick() {
    if (List.Motives.empty()) return;
    QString path = QFileDialog::getSaveFileName(this, T(3, "Save"), QString(), QLatin1String(kFilter));
    if (path.isEmpty()) return;
    QString why;
    if (!List.SaveFile(WithVmlExtension(path), 0, &why)) Warn(T(11, "The motive list could not be saved; the old file is kept.") + QLatin1Char(' ') + why);
}

void TVecMotiveForm::sbLoadClick() {
    QString path = QFileDialog::getOpenFileName(this, T(4, "Load"), QString(), QLatin1String(kFilter));
    if (path.isEmpty()) return;
    TVecDraw* engine = owner_.Engine();
    // Without an engine the window number is 0. The grid is refreshed after a failed load too,
    // because the motifs read before the damage are kept.
    if (!List.LoadFile(WithVmlExtension(path), engine ? engine->ActiveWindowNumber() : 0))
        Warn(T(12, "The motive list file is damaged; the motives before the damage were taken."));
    DrawGrid->updateGeometry();
    DrawGrid->update();
}

// Refuses only while the layer's LayerShown is set; one object with a pattern fill or text is then
// enough to refuse the whole motif. Without a layer nothing is refused here, and the callers test
// the engine themselves.
bool TVecMotiveForm::Refused(const TVecMotive& motive) const {
    const TNVector* layer = owner_.NVector();
    if (!layer || !layer->LayerShown) return false;
    for (const auto& o : motive.Objects)
        if (o->PatternFill || o->Kind == 5 || o->TextLink) return true;
    return false;
}

// The index is stored unchecked, so -1 or a free cell can become current. For a right press the
// menu entries are set to fit the cell before the menu opens; "Delete all" does not depend on the
// cell.
void TVecMotiveForm::CellPressed(int index, bool right, QPoint global) {
    Current = index;
    DrawGrid->update();
    if (!right) return;
    const bool motive = index >= 0 && std::size_t(index) < List.Motives.size();
    delete1->setEnabled(motive);
    Tocanvas1->setEnabled(motive && !Refused(*List.Motives[std::size_t(index)]));
    Popup->popup(global);
}

// Shows the extent of the motif's Bounds: left 10 and right 110 read as 100px. A click beside the
// motifs clears the line, so no old size stays behind.
void TVecMotiveForm::CellClicked(int index) {
    if (index < 0 || std::size_t(index) >= List.Motives.size()) {
        Status->clear();
        return;
    }
    const TVecRect& b = List.Motives[std::size_t(index)]->Bounds;
    Status->setText(QStringLiteral("Size: %1px x %2px").arg(b.right - b.left).arg(b.bottom - b.top));
}

void TVecMotiveForm::ChooseMotive() {
    LOG_SCOPE("");
    if (Current < 0 || std::size_t(Current) >= List.Motives.size()) return;
    const TVecMotive& motive = *List.Motives[std::size_t(Current)];
    TVecDraw* engine = owner_.Engine();
    if (!engine || Refused(motive)) return;
    // Selected objects take the motif first; after that, with or without a selection, it becomes
    // the spray's motif and the spray tool is chosen.
    if (engine->Selection.GetSelectedCount() != 0) engine->ChangeMotiveChild(motive);
    engine->MotiveToChild(motive);
    owner_.ShowMotiveIcon(*motive.Icon);
    owner_.ChooseMotiveSpray();
}

void TVecMotiveForm::Tocanvas1Click() {
    if (Current < 0 || std::size_t(Current) >= List.Motives.size()) return;
    const TVecMotive& motive = *List.Motives[std::size_t(Current)];
    TVecDraw* engine = owner_.Engine();
    // Tested again although the menu entry is disabled for a refused motif, as this method is
    // public and can be called without the menu.
    if (!engine || Refused(motive)) return;
    // The object tool puts floating objects down; choosing it ends a running merge, so it comes first.
    owner_.ChooseTool(vtObjectEdit);
    engine->PlaceMotiveToCanvas(motive.Objects);
    TMainImageForm::RefreshImage();
}
