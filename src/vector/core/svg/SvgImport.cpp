#include "vector/core/svg/SvgImport.h"

#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgWalk.h"

TSvgImport ImportSvgDocument(const QByteArray& bytes, const QString& folder, std::int32_t windowNumber,
                             TVecDataList& objects) {
    TSvgImport result;
    const std::size_t before = objects.size();
    const auto attempt = [&](TSvgParse parse, bool searchRoot) {
        if (!parse.document) {
            result.Error = parse.error;
            return false;
        }
        if (WalkSvgDocument(*parse.document, searchRoot, folder, windowNumber, objects, result.Width, result.Height,
                            result.Error))
            return true;
        // Nothing of a failed reading stays: the next reader starts afresh.
        objects.resize(before);
        return false;
    };
    if (attempt(ParseSvgXmlStream(bytes), false)) result.Reader = 1;
    else if (attempt(ParseSvgTinyXml(bytes), true)) result.Reader = 2;
    else result.Width = result.Height = 0.0;
    return result;
}
