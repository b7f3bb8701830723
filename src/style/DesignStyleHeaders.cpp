#include "style/DesignStyleHeaders.h"

TDesignStyleHeaders& DesignStylesOf(QObject& design) {
    auto* list = design.findChild<TDesignStyleHeaders*>(QString(), Qt::FindDirectChildrenOnly);
    if (!list)
        list = new TDesignStyleHeaders(&design);
    return *list;
}

std::vector<stylefile::TStyleDataFileHeader>& StyleHeadersOf(QObject& design) { return DesignStylesOf(design).Headers; }
