#pragma once
// The numbered user-interface texts of one section of the language files
// ("English.tdw" and "<Language>.tdw"), with English as the fallback entry by entry.
#include <QString>
#include <vector>

class TStringTable {
public:
    TStringTable() = default;
    TStringTable(const TStringTable&) = delete;
    TStringTable& operator=(const TStringTable&) = delete;

    bool LoadSection(const QString& folder, const QString& languageName, const QString& sectionName);
    // Empty for an index outside the table.
    QString GetString(int index) const;
    int Count() const { return int(entries_.size()); }

private:
    std::vector<QString> entries_;
};
