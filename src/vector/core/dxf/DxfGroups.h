#pragma once
// A DXF drawing as its groups: a code line and a value line each, read from
// memory. The value is the line without its leading and trailing blanks and
// control characters, except a text's (codes 1 and 3), which keeps them;
// numbers are read in the C locale, whatever the user's.
#include "platform/TextCodec.h"
#include "vector/core/dxf/DxfReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

struct TDxfGroup {
    std::int32_t code = 0;
    std::string_view value;
};

class TDxfGroups {
public:
    // Splits `text` (UTF-8 or 8-bit; a UTF-16 file is turned into UTF-8
    // first) into groups, up to and including the group 0 "EOF". False, with
    // `why`, when a code line is not a whole number or the last code has no
    // value line. A drawing that is not UTF-8 throughout but whose header
    // names a release from R2007 on ($ACADVER AC1021 or later), which holds
    // its texts in UTF-8, is read text by text: in UTF-8 where a text is
    // valid UTF-8, else in the program's own code page. Another 8-bit
    // drawing's texts are in the code page its header names
    // ($DWGCODEPAGE), or without one in the program's own; under a form of
    // Unicode (UTF-7, UTF-8, UTF-16, by name or number), which an 8-bit
    // file's texts are not in, in UTF-8 where they are valid UTF-8, else in
    // the program's own, as under a page it cannot read; a text holding
    // bytes its 8-bit page lacks is read in that page, those marked U+FFFD.
    bool Parse(QByteArray text, TDxfRefusal* why);

    std::size_t Size() const { return groups_.size(); }
    TDxfGroup operator[](std::size_t i) const {
        const TPacked& g = groups_[i];
        return {g.code, std::string_view(text_.constData() + g.offset, g.size)};
    }
    // The index of the next group with code 0 at or after `from`; Size() when none.
    std::size_t NextEntity(std::size_t from) const;
    // A text value in the file's encoding, with \U+XXXX escapes resolved.
    QString Text(std::string_view value) const;
    // The name under which the texts read otherwise than written are told
    // (DxfReader.h): the header's page after kTextsInUnreadCodePage,
    // kTextsNotInTheirCodePage or kTextsMarkedInTheirCodePage, or its release
    // after kTextsNotInUtf8OfTheirRelease; empty when the drawing's texts
    // are read in their own page.
    const std::string& MisreadName() const { return misreadName_; }
    // Whether the text value reads otherwise than its drawing wrote it: it
    // holds a character beyond ASCII read in the program's own code page
    // for want of the one the header names or of UTF-8, or bytes the named
    // page lacks.
    bool MisreadText(std::string_view value) const;

private:
    void TakeCodePage();
    // Whether the header names a release whose texts are UTF-8 (R2007 on):
    // then the texts read as UTF-8 where they are valid, else in the
    // program's own code page, told.
    bool TakeUtf8ByVersion();
    bool ReadsAsUtf8(std::string_view value) const;
    // Whether the header names an 8-bit page that holds every byte of the value.
    bool InItsCodePage(std::string_view value) const;

    // A group as kept: its value as a place in the text (files are below 4 GiB).
    struct TPacked {
        std::int32_t code;
        std::uint32_t offset, size;
    };
    QByteArray text_;
    bool utf8_ = true;
    // The header names a form of Unicode: a text of valid UTF-8 reads as UTF-8.
    bool utf8WhereValid_ = false;
    std::optional<platform::TCodePage> codePage_;
    std::string misreadName_;
    std::vector<TPacked> groups_;
};

// The value without its leading and trailing blanks and control characters.
std::string_view Trimmed(std::string_view value);

// Numbers of values: empty when the value is not one (or not finite).
std::optional<std::int32_t> IntegerOf(std::string_view value);
std::optional<double> RealOf(std::string_view value);

} // namespace dxf
