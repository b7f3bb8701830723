/*
 * Two do-nothing implementations of the interfaces from PaletteHost.h, so that a caller can hold a
 * real object and call it without testing a pointer first. Commands have empty bodies, while
 * queries return false, 0, an empty string or an empty list. Neither class adds data of its own,
 * so no call here influences a later one.
 */
#pragma once
// The palette window's stand-ins while no library window or colour table is
// attached: nothing shown, nothing found.
#include "colour/PaletteHost.h"

#include <QString>

class TNoLibraryWindows : public TColorLibraryWindows {
public:
    void ShowColorLibrary(bool) override {}
    void ChangeItem(int, TPaletteDesign*) override {}
    void InitForm(TPaletteDesign*) override {}
    void DestroyBlock() override {}
    void SetPage(int) override {}
    // Page 0 comes back whatever SetPage was given, since SetPage stores nothing.
    int CurrentPage() const override { return 0; }
    void SetPageScroll(int) override {}
    void SetGridCell(int, int) override {}
    void View() override {}
    void ShowUserColorLib(bool) override {}
    bool FindColorInLibraries(const QString&, const QString&, bool) override { return false; }
    // The TColorData reference is not written: it keeps what the caller had in it, so the result
    // must be tested first.
    bool FindNearestInLibraries(std::uint32_t, const QString&, bool, TColorData&) override { return false; }
    bool CopySelectedColor(TColorData&) override { return false; }
    bool IsUserColorGrid(const QObject*) const override { return false; }
    std::vector<const TColorData*> UserDragColors() override { return {}; }
    void ClearUserMultiSelect() override {}
    bool ColorBookExists() const override { return false; }
    void CreateColorBook() override {}
    void ColorBookOpenChosen() override {}
    void ShowColorBook(bool) override {}
    bool IsColorCodeExist(const QString&, TColorData&, bool, bool) override { return false; }
    bool FindNearestChip(std::uint32_t, std::uint32_t&, TColorData*, QString&) override { return false; }
    bool PrintUserColor(const QString&, int, QPrinter&, int, bool) override { return false; }
    bool PrintDTPColor(int, const QString&, const QString&, const TSheetOutput&) override { return false; }
};

// The lookups report failure through their result and leave their reference arguments as they
// were. The text queries return a null QString, for which isEmpty() is true.
class TNoLibraryTables : public TLibraryTables {
public:
    bool PrinterFindCode(const QString&, int&, int&, int&) override { return false; }
    bool PrinterFindColor(std::uint32_t, int&, int&, int&) override { return false; }
    bool PrinterColorAt(int, int, int, std::uint8_t&, std::uint8_t&, std::uint8_t&, int&, int&) override {
        return false;
    }
    QString PrinterCodeText(int, int) override { return QString(); }
    bool TableFindCode(int, const QString&, int&, int&) override { return false; }
    bool TableFindColor(int, std::uint32_t, int&, int&) override { return false; }
    // With zero pages, a loop over the page count ends before its first turn.
    int TablePageCount(int) override { return 0; }
    bool TablePageColor(int, int, int, TColorData&, int&) override { return false; }
    QString TableCodeText(int, int, int) override { return QString(); }
    QString ColorName(int, int, int) override { return QString(); }
};
