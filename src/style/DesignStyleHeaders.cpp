#include "style/DesignStyleHeaders.h"

std::vector<stylefile::TStyleDataFileHeader>& StyleHeadersOf(QObject& design) {
    auto* list = design.findChild<TDesignStyleHeaders*>(QString(), Qt::FindDirectChildrenOnly);
    if (!list)
        list = new TDesignStyleHeaders(&design);
    return list->Headers;
}
