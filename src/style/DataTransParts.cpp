// The style data editor's seven part panels: each part's own choice lists,
// its Front and Back buttons (the side it shows) and its four guides (front,
// back, and the raglan or skirt front and back), each a guide picture with
// its trait buttons in their marker frames. Which panel and guide show, how
// the whole part's choices pass to the single parts, the save gate of the
// shown guide pair, and "Initialization".
#include "style/DataTransForm.h"

#include "platform/MessagePresenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace stylegarments;
using traitmarks::TMark;

namespace {

// The order given is the order of the list, so a name's place is the index by which the combo
// boxes built from it are matched. The names are read as Latin-1, one byte for one character.
QStringList Items(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

// Both sleeve lists are filled from here, because ComboAutoChange copies the chosen sleeve from
// the whole top to the sleeve part by index. A name added for only one of them would make the same
// index mean two different sleeves.
QStringList SleeveItems() {
    return Items({"Sleeveless", "Set in", "Raglan", "Yoke", "Cap", "Dolman", "Puff", "Bishop", "Draped", "Half",
                  "Shirts", "Tight", "Full", "Half Shirts", "Half Bishop", "Tuck", "Frill", "Tiered", "Ruffled",
                  "Drop Shoulder", "Trumpet", "Slit", "Fur", "Unbalance"});
}

// Collars come first and necklines after a gap. The caller gives only the first name, since the
// two collar lists spell it differently; the count and order stay equal, so an index copied from
// one list to the other keeps its meaning.
QStringList CollarItems(const char* first) {
    QStringList list = Items({first, "Mandarin", "Shirts", "Cross", "Italian", "Showl", "Sports", "Soutien",
                              "Tailored", "Napoleon", "Reefer", "Convertible", "Button Down", "High Neck", "Chin",
                              "Sailor", "Cape", "Peaked", "Ribbon", "Hood", "Eton", "Side Way", "Frill", "Fur"});
    // The 24 collar names take indexes 0 to 23 and these 26 blank rows take 24 to 49, so "Round"
    // stands at 50 and "Scoop" at 64. A new collar name has to replace a blank row, or the
    // necklines behind it move.
    for (int i = 0; i < 26; ++i)
        list << QString();
    list << Items({"Round", "VNeck", "Square", "UNeck", "Boat", "High", "Cowl", "Halter", "Slit", "Surplice", "Low",
                   "Camisole", "Funnel", "Turtle", "Scoop"});
    return list;
}

// The caller's word stands at index 7 in both pants lists. Only its spelling differs, so copying
// an index between the lists still picks the same garment.
QStringList PantsItems(const char* eighth) {
    return Items({"Boxer", "Shorts", "Capri", "Bell Bottom", "Flare", "Trousers", "Training", eighth, "Culottes",
                  "Jeans", "Half Pants", "Cargo", "Bloomer"});
}

QStringList SkirtItems() {
    return Items({"Gather", "Divided", "Wrap", "Mini", "Tight", "Semi-Tight", "Flare", "Pleated", "Trumpet"});
}

// The two empty names hold indexes 3 and 4, which keeps "Belt1" at index 5. Dropping them would
// shift the five numbered belts.
QStringList BeltItems() { return Items({"Belt", "Bend", "No Belt", "", "", "Belt1", "Belt2", "Belt3", "Belt4", "Belt5"}); }


// A fixed list of the system's words shown by whole words, each word's system
// text as its hint.
void AddWords(QComboBox* combo, const QStringList& words, const QStringList& system) {
    for (int i = 0; i < words.size(); ++i) {
        combo->addItem(words[i]);
        // A system list shorter than the words does no harm: value() gives an empty string beyond
        // its end, and that row then has no hint.
        combo->setItemData(i, system.value(i), Qt::ToolTipRole);
    }
}

// The colour of a trait's marker frame, from its mark (0x00BBGGRR values of the layout).
QColor MarkColour(TMark mark) {
    // The bytes of a 0x00BBGGRR value are turned round for QColor, which takes red first:
    // 0x00FEE004 becomes red 04, green E0, blue FE. Any mark other than armed or assigned gets the
    // near-black frame.
    switch (mark) {
    case TMark::Armed: return QColor(0x04, 0xE0, 0xFE);
    case TMark::Assigned: return QColor(0xFE, 0x04, 0x4B);
    default: return QColor(0x05, 0x05, 0x05);
    }
}

// Gives the part of the object names that tells a guide's widgets apart. Guides 0 and 1 are the
// plain front and back, 2 and 3 the raglan pair on a top and the skirt pair on a bottom. The guide
// must lie in 0 to 3, as it indexes the tables directly.
const char* GuideWord(int part, int guide) {
    static const char* const top[4] = {"Front", "Back", "RaglanFront", "RaglanBack"};
    static const char* const bottom[4] = {"Front", "Back", "SkirtFront", "SkirtBack"};
    return IsTopPart(part) ? top[guide] : bottom[guide];
}

// A right press on a trait button returns its mark to not assigned.
class TTraitRightPress : public QObject {
public:
    // The filter keeps a reference to the form, so the form must outlive it. The parent passed in
    // is the trait button itself, which deletes the filter along with it.
    TTraitRightPress(TDataTransForm& form, int tag, QObject* parent) : QObject(parent), form_(form), tag_(tag) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested first because only then may the event be cast to a mouse event. Other
        // buttons fall through to the base class, so a left press still becomes a click.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            form_.btTraitRightPress(tag_);
            // Returning true stops the press here, so the button never sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TDataTransForm& form_;
    int tag_;
};

} // namespace

// The order matters: the lists and check boxes are made first, with the form as parent, because
// BuildPartPanel only moves them into their panels and needs the pointers set. The signals are
// joined last, when the lists exist.
QWidget* TDataTransForm::BuildPartPanels() {
    partPanels = new QStackedWidget(this);
    partPanels->setObjectName(QStringLiteral("partPanels"));
    // Takes the member pointer by reference, so the new box is stored in the form as well as named
    // and filled. With no items, as for the two top silhouette lists, the box starts with no
    // current row.
    const auto combo = [this](QComboBox*& c, const char* name, const QStringList& items) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        if (!items.isEmpty())
            c->setCurrentIndex(0);
    };
    ComboTopWholeType = new QComboBox(this);
    ComboTopWholeType->setObjectName(QStringLiteral("ComboTopWholeType"));
    // The row order is read as numbers elsewhere: index 1 is the raglan type that ComboAutoChange
    // looks for.
    AddWords(ComboTopWholeType,
             {Text(114, "Normal"), Text(115, "Raglan"), Text(116, "Type 3"), Text(117, "Type 4"), Text(118, "Type 5")},
             Items({"DH_NORMAL", "DH_RAGLAN", "DH_3", "DH_4", "DH_5"}));
    ComboTopSilhouetteType = new QComboBox(this);
    ComboTopSilhouetteType->setObjectName(QStringLiteral("ComboTopSilhouetteType"));
    // Here raglan is index 2, not 1 as in the whole top's list, so the two type lists cannot
    // simply share an index. ComboAutoChange and ShowPart both set 2 for raglan.
    AddWords(ComboTopSilhouetteType, {Text(114, "Normal"), Text(119, "Three points"), Text(115, "Raglan")},
             Items({"NORMAL", "3POINTS", "RAGLAN"}));
    combo(ComboTopWholeSilhouette, "ComboTopWholeSilhouette", {});
    combo(ComboTopSilhouetteSilhouette, "ComboTopSilhouetteSilhouette", {});
    combo(ComboTopWholeSleeve, "ComboTopWholeSleeve", SleeveItems());
    combo(ComboTopWholeCollar, "ComboTopWholeCollar", CollarItems("Ruffeled"));
    combo(ComboTopSleeveSleeve, "ComboTopSleeveSleeve", SleeveItems());
    combo(ComboTopCollarCollar, "ComboTopCollarCollar", CollarItems("Ruffled"));
    combo(ComboBottomWholePantsSilhouette, "ComboBottomWholePantsSilhouette", PantsItems("Over alls"));
    combo(ComboBottomWholeSkirtSilhouette, "ComboBottomWholeSkirtSilhouette", SkirtItems());
    combo(ComboBottomSilhouettePantsSilhouette, "ComboBottomSilhouettePantsSilhouette", PantsItems("Over rolls"));
    combo(ComboBottomSilhouetteSkirtSilhouette, "ComboBottomSilhouetteSkirtSilhouette", SkirtItems());
    combo(ComboBottomWholeBelt, "ComboBottomWholeBelt", BeltItems());
    combo(ComboBottomBeltBelt, "ComboBottomBeltBelt", BeltItems());
    cbSleeve = new QCheckBox(Text(92, "Sleeve"), this);
    cbSleeve->setObjectName(QStringLiteral("cbSleeve"));
    cbCollar = new QCheckBox(Text(93, "Collar"), this);
    cbCollar->setObjectName(QStringLiteral("cbCollar"));
    cbBelt = new QCheckBox(Text(94, "Belt"), this);
    cbBelt->setObjectName(QStringLiteral("cbBelt"));
    for (int p = 1; p <= kPartCount; ++p)
        partPanels->addWidget(BuildPartPanel(p));
    ConnectPartCombos();
    return partPanels;
}

QWidget* TDataTransForm::BuildPartPanel(int part) {
    // Parts are numbered from 1 and the array from 0, so part 1 is element 0. The reference lets
    // the widgets made below be stored straight into the form's record of the part.
    TPartControls& c = parts_[std::size_t(part - 1)];
    c.panel = new QWidget(partPanels);
    c.panel->setObjectName(QStringLiteral("pn") + PartName(part).remove(QLatin1Char(' ')));
    auto* column = new QVBoxLayout(c.panel);
    column->setContentsMargins(0, 0, 0, 0);
    // The part's own choices, each list under its label once.
    auto* form = new QFormLayout;
    // The control is moved from the form to this panel, since it must show and hide with the
    // panel's page.
    const auto row = [&](int text, const char* fallback, QWidget* control) {
        control->setParent(c.panel);
        form->addRow(Text(text, fallback), control);
    };
    // One wrapper holds both lists, so the label and the form row stay in place while ShowPart
    // hides one list and shows the other.
    const auto bottomSilhouette = [&](QComboBox* pants, QComboBox* skirt) {
        // The pants and the skirt list share their place; the garment kind shows one.
        auto* both = new QWidget(c.panel);
        auto* place = new QHBoxLayout(both);
        place->setContentsMargins(0, 0, 0, 0);
        pants->setParent(both);
        skirt->setParent(both);
        place->addWidget(pants);
        place->addWidget(skirt);
        form->addRow(Text(98, "Silhouette :"), both);
    };
    switch (part) {
    case spTopWhole:
        row(82, "Type :", ComboTopWholeType);
        row(95, "Silhouette :", ComboTopWholeSilhouette);
        row(96, "Sleeve :", ComboTopWholeSleeve);
        row(97, "Collar :", ComboTopWholeCollar);
        break;
    case spTopSilhouette: {
        row(82, "Type :", ComboTopSilhouetteType);
        row(95, "Silhouette :", ComboTopSilhouetteSilhouette);
        auto* includes = new QHBoxLayout;
        cbSleeve->setParent(c.panel);
        cbCollar->setParent(c.panel);
        includes->addWidget(cbSleeve);
        includes->addWidget(cbCollar);
        form->addRow(Text(120, "With :"), includes);
        break;
    }
    case spTopSleeve: row(96, "Sleeve :", ComboTopSleeveSleeve); break;
    case spTopCollar: row(97, "Collar :", ComboTopCollarCollar); break;
    case spBottomWhole:
        bottomSilhouette(ComboBottomWholePantsSilhouette, ComboBottomWholeSkirtSilhouette);
        row(99, "Belt/Bend :", ComboBottomWholeBelt);
        break;
    case spBottomSilhouette:
        bottomSilhouette(ComboBottomSilhouettePantsSilhouette, ComboBottomSilhouetteSkirtSilhouette);
        cbBelt->setParent(c.panel);
        form->addRow(Text(120, "With :"), cbBelt);
        break;
    case spBottomBelt: row(99, "Bend/Belt :", ComboBottomBeltBelt); break;
    default: break;
    }
    column->addLayout(form);
    // The side shown: Front or Back, one of the two.
    const QString name = PartName(part).remove(QLatin1Char(' '));
    auto* sides = new QHBoxLayout;
    // A button group is exclusive by default, so checking one side unchecks the other. ShowPart
    // relies on this and sets only the side that is to show.
    auto* group = new QButtonGroup(c.panel);
    for (const bool back : {false, true}) {
        // A reference to the pointer, so the button made in this pass lands in the right member of
        // the part's record.
        QToolButton*& b = back ? c.backStyle : c.frontStyle;
        b = new QToolButton(c.panel);
        b->setObjectName(QStringLiteral("sb") + name + QLatin1String(back ? "BackStyle" : "FrontStyle"));
        b->setText(back ? Text(3, "Back") : Text(2, "Front"));
        b->setToolTip(back ? Text(121, "Show the back of the part") : Text(122, "Show the front of the part"));
        b->setCheckable(true);
        group->addButton(b);
        sides->addWidget(b);
        // The part and side are captured by value because both are gone when the click comes. The
        // clicked signal is not sent by setChecked, so ShowPart can set the buttons without coming
        // back here.
        connect(b, &QToolButton::clicked, this, [this, part, back] { StyleSideClick(part, back); });
    }
    c.frontStyle->setChecked(true);
    sides->addStretch(1);
    column->addLayout(sides);
    c.guides = new QStackedWidget(c.panel);
    c.guides->setObjectName(QStringLiteral("guides") + name);
    // The pages go in by guide number, which lets ShowPart use currentGuide directly as the page
    // index.
    for (int g = 0; g < 4; ++g)
        c.guides->addWidget(BuildGuidePanel(part, g));
    column->addWidget(c.guides);
    column->addStretch(1);
    return c.panel;
}

// Builds one guide from the table of trait points for this part and guide. The buttons made here
// are kept in the part's record, where ShowTraitMarks later colours their frames and TraitControl
// finds them by tag.
QWidget* TDataTransForm::BuildGuidePanel(int part, int guide) {
    TGuideControls& g = parts_[std::size_t(part - 1)].guidePanels[std::size_t(guide)];
    const QString name = PartName(part).remove(QLatin1Char(' ')) + QLatin1String(GuideWord(part, guide));
    g.panel = new QWidget(this);
    g.panel->setObjectName(QStringLiteral("pn") + name);
    auto* layout = new QHBoxLayout(g.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    g.picture = new QLabel(g.panel);
    g.picture->setObjectName(QStringLiteral("img") + name);
    g.picture->setAlignment(Qt::AlignCenter);
    // The guide pictures' size: the area stays while a picture is missing.
    g.picture->setMinimumSize(180, 220);
    layout->addWidget(g.picture);
    auto* traits = new QVBoxLayout;
    traits->setSpacing(2);
    for (const styleviews::TTraitPoint& t : styleviews::TraitPoints(part, guide)) {
        TTraitControl control;
        // The tag packs side and trait together: its readers take tag % 100 as the trait and 100
        // or more as the back, so 105 is trait 5 on a back guide. It does not tell the plain pair
        // from the raglan or skirt pair; GuideOfTag takes that from the guide shown.
        control.tag = traitmarks::TraitTag(t.number, guide);
        control.marker = new QFrame(g.panel);
        control.marker->setObjectName(QStringLiteral("sh") + name + QLatin1String(t.word));
        control.marker->setFrameShape(QFrame::Box);
        control.marker->setLineWidth(2);
        auto* inside = new QHBoxLayout(control.marker);
        inside->setContentsMargins(2, 2, 2, 2);
        control.button = new QToolButton(control.marker);
        control.button->setObjectName(QStringLiteral("sb") + name + QLatin1String(t.word));
        control.button->setText(QString::fromLatin1(t.name));
        control.button->setToolTip(QString::fromLatin1(t.name));
        control.button->setCheckable(true);
        control.button->setAutoRaise(true);
        control.button->installEventFilter(new TTraitRightPress(*this, control.tag, control.button));
        inside->addWidget(control.button);
        traits->addWidget(control.marker);
        // The tag is copied into the handler because control is a local of this loop. The click
        // first toggles the button by itself; btTraitClick ends in ShowTraitMarks, which sets the
        // checked state back to what the mark says.
        connect(control.button, &QToolButton::clicked, this, [this, tag = control.tag] { btTraitClick(tag); });
        g.traits.push_back(control);
    }
    traits->addStretch(1);
    layout->addLayout(traits);
    layout->addStretch(1);
    return g.panel;
}

void TDataTransForm::ConnectPartCombos() {
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. That is
    // why ComboAutoChange and ShowPart can set lists from code without starting these handlers
    // again.
    for (QComboBox* c : {ComboTopWholeType, ComboTopWholeSilhouette, ComboTopWholeSleeve, ComboTopWholeCollar,
                         ComboBottomWholeSkirtSilhouette, ComboBottomWholeBelt})
        connect(c, &QComboBox::activated, this, [this, c] { ComboAutoChange(c); });
    // The single silhouette's type runs the part choice again (the raglan guide follows the whole top's type).
    connect(ComboTopSilhouetteType, &QComboBox::activated, this, &TDataTransForm::ShowPart);
}

// Gives null for a part number outside 1 to kPartCount, so callers have to test the result.
QWidget* TDataTransForm::PartPanel(int part) const {
    return part >= 1 && part <= kPartCount ? parts_[std::size_t(part - 1)].panel : nullptr;
}

QWidget* TDataTransForm::GuidePanel(int part, int guide) const {
    return part >= 1 && part <= kPartCount && guide >= 0 && guide < 4
               ? parts_[std::size_t(part - 1)].guidePanels[std::size_t(guide)].panel
               : nullptr;
}

// Brings the whole editor in line with the chosen part: it works out the guide from the part, its
// remembered side, the top's type and the garment kind, then sets pages, buttons, marks and saving
// from it. Steps that use currentGuide have to come after it is worked out.
void TDataTransForm::ShowPart() {
    const int part = CurrentPart();
    // A combo box without a choice reports -1, which is raised to 0 so that the first page shows.
    partRadios->setCurrentIndex(std::max(combobxUpperLower->currentIndex(), 0));
    // No part of the half chosen: no part panel shows.
    partPanels->setVisible(part != spNone);
    if (part == spNone)
        return;
    TPartControls& c = parts_[std::size_t(part - 1)];
    const bool back = partBack[std::size_t(part - 1)];
    // The type is read from the whole top even when another top part is shown, so a raglan top
    // gives its single parts raglan guides too.
    const int topType = ComboTopWholeType->currentIndex();
    currentGuide = traitmarks::GuideOf(part, back, topType, garmentKind);
    // A raglan top's silhouette part is a raglan silhouette.
    if (part == spTopSilhouette && currentGuide >= 2)
        ComboTopSilhouetteType->setCurrentIndex(2);
    const bool skirt = garmentKind == kSkirt;
    ComboBottomWholePantsSilhouette->setVisible(!skirt);
    ComboBottomWholeSkirtSilhouette->setVisible(skirt);
    ComboBottomSilhouettePantsSilhouette->setVisible(!skirt);
    ComboBottomSilhouetteSkirtSilhouette->setVisible(skirt);
    partPanels->setCurrentWidget(c.panel);
    c.guides->setCurrentIndex(currentGuide);
    (back ? c.backStyle : c.frontStyle)->setChecked(true);
    // partBack already holds this side. If the page change comes back through PageFrontChange, it
    // stores the same value, and the next pass finds the page already set, so the round ends.
    PageFront->setCurrentIndex(back ? 1 : 0);
    // Must follow the choice of currentGuide, because the armed trait is looked up on that guide.
    ClickCurrentTrait();
    // Needed as well as the call above, which refreshes the marks only when a trait is armed.
    ShowTraitMarks();
    UpdateSaveButtons();
}

// The side is stored for the part before ShowPart reads it. Since it is kept per part, coming back
// to a part shows the side last used there. The range test also guards the index part - 1.
void TDataTransForm::StyleSideClick(int part, bool back) {
    if (part < 1 || part > kPartCount)
        return;
    partBack[std::size_t(part - 1)] = back;
    ShowPart();
}

void TDataTransForm::PageFrontChange(int page) {
    const int part = CurrentPart();
    // A tab widget reports page -1 when it has no current page, and that is passed over. Page 1 is
    // the back.
    if (part != spNone && page >= 0)
        StyleSideClick(part, page == 1);
}

// Copies the whole part's choices to the single parts by index, which holds only while the paired
// lists have the same order. The copying goes one way and only while the whole part is the one
// shown.
void TDataTransForm::ComboAutoChange(QComboBox* sender) {
    if (combobxUpperLower->currentIndex() == 0 && CurrentPart() == spTopWhole) {
        // Raglan is row 1 in the whole top's list and row 2 in the silhouette's; every other type
        // becomes Normal. So type 1 gives 2, while types 0 and 3 give 0.
        ComboTopSilhouetteType->setCurrentIndex(ComboTopWholeType->currentIndex() == 1 ? 2 : 0);
        ComboTopSilhouetteSilhouette->setCurrentIndex(ComboTopWholeSilhouette->currentIndex());
        ComboTopSleeveSleeve->setCurrentIndex(ComboTopWholeSleeve->currentIndex());
        ComboTopCollarCollar->setCurrentIndex(ComboTopWholeCollar->currentIndex());
    }
    if (combobxUpperLower->currentIndex() == 1 && CurrentPart() == spBottomWhole) {
        // Only the list that fits the garment kind is copied; the hidden one keeps its earlier
        // choice.
        if (garmentKind == kSkirt)
            ComboBottomSilhouetteSkirtSilhouette->setCurrentIndex(ComboBottomWholeSkirtSilhouette->currentIndex());
        else
            ComboBottomSilhouettePantsSilhouette->setCurrentIndex(ComboBottomWholePantsSilhouette->currentIndex());
        ComboBottomBeltBelt->setCurrentIndex(ComboBottomWholeBelt->currentIndex());
    }
    // A change of type swaps the normal and the raglan guides at once.
    if (sender == ComboTopWholeType)
        ShowPart();
    if (sender)
        sender->setFocus();
}

void TDataTransForm::UpdateSaveButtons() {
    const int part = CurrentPart();
    if (part == spNone)
        return;
    // Completeness is asked for the guide now shown, so currentGuide must be up to date before
    // this runs; ShowPart therefore calls it last.
    const bool complete = traitMarks.SideComplete(part, currentGuide);
    sbSave->setEnabled(complete);
    cbAG->setEnabled(complete);
}

// The user is asked first, and a refusal leaves marks, handles and objects as they were.
void TDataTransForm::sbButtonInitializeClick() {
    if (!WorkMayGo(Text(149, "Initialization forgets every trait placed on the side shown."),
                   Text(150, "Forget them?"), Text(27, "Forget every trait placed on the side shown?"),
                   platform::mtInformation))
        return;
    const int part = CurrentPart();
    const bool back = PageFront->currentIndex() == 1;
    // The shown guide's marks, the side's positions and the objects' records of them.
    traitMarks.SetAll(part, currentGuide, false);
    (back ? backTraitHandles : frontTraitHandles).fill(0);
    // PaintView draws a trait's square on every object whose StyleParts holds it, so records left
    // here could show up again once the trait is assigned anew. Handle 0 is a real point, not a
    // sign for "none"; the mark alone tells whether a trait is placed.
    for (auto& object : back ? backObjects : frontObjects)
        object->StyleParts = {};
    ShowTraitMarks();
}

const TDataTransForm::TTraitControl* TDataTransForm::TraitControl(int tag) const {
    const int part = CurrentPart();
    if (part == spNone)
        return nullptr;
    // The same tag can stand in both the plain and the raglan or skirt pair, so a match on the tag
    // is not enough: the guide's panel must also be the one GuideOfTag names. The pointer returned
    // leads into the form's own record and is null when nothing matches.
    for (const TGuideControls& g : parts_[std::size_t(part - 1)].guidePanels)
        for (const TTraitControl& t : g.traits)
            if (t.tag == tag && g.panel == GuidePanel(part, GuideOfTag(tag)))
                return &t;
    return nullptr;
}

// Taking off the remainder gives the front guide of the shown pair, and a back tag adds one. With
// currentGuide 3, tag 5 gives 2 and tag 105 gives 3; with currentGuide 0 they give 0 and 1.
int TDataTransForm::GuideOfTag(int tag) const {
    // The shown pair's front or back guide, by the tag's side.
    return currentGuide - currentGuide % 2 + (tag >= 100 ? 1 : 0);
}

traitmarks::TMark TDataTransForm::TraitMark(int tag) const {
    return traitMarks.Mark(CurrentPart(), GuideOfTag(tag), tag % 100);
}

// Builds the tag from side and number, so trait 7 of the back is asked for as 107. The answer
// belongs to the shown guide pair, so the squares PaintView draws change with that pair.
bool TDataTransForm::TraitAssigned(bool back, int number) const {
    return TraitMark(number + (back ? 100 : 0)) == TMark::Assigned;
}

// Goes through every guide of every part, not just the one shown, so a page is already right when
// it is turned to. The marks in traitMarks are the source; the widgets only mirror them.
void TDataTransForm::ShowTraitMarks() {
    for (int p = 1; p <= kPartCount; ++p)
        for (int g = 0; g < 4; ++g)
            for (const TTraitControl& t : parts_[std::size_t(p - 1)].guidePanels[std::size_t(g)].traits) {
                const TMark mark = traitMarks.Mark(p, g, t.tag % 100);
                QPalette colours = t.marker->palette();
                // A plain box frame is drawn in the WindowText colour, so changing that role
                // recolours the marker's frame.
                colours.setColor(QPalette::WindowText, MarkColour(mark));
                t.marker->setPalette(colours);
                t.marker->setProperty("mark", int(mark));
                // Only an assigned trait looks pressed; an armed one is told by its frame colour
                // alone. setChecked sends no clicked signal, so this does not lead back into
                // btTraitClick.
                t.button->setChecked(mark == TMark::Assigned);
            }
}

void TDataTransForm::ClickCurrentTrait() {
    // The trait being placed on the guide shown again stays the one to place.
    const int armed = traitMarks.ArmedTrait(CurrentPart(), currentGuide);
    // Zero means that no trait is armed. Going through btTraitClick also sets currentTraitNumber
    // and traitPicking, both of which TraitArmed needs before a press in the view can place the
    // trait.
    if (armed != 0)
        btTraitClick(traitmarks::TraitTag(armed, currentGuide));
}
