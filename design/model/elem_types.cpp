/*
 * Answers questions about a type code from the descriptor of its kind, after handling the codes
 * that have fixed answers; a code without a descriptor yields an empty string or false.
 */
#include "design/model/elem_types.h"

#include "design/model/element_kind.h"

#include <QCoreApplication>

QString elemTypePrefix(int code) {
    if (code == ElemType::ELEM_GROUP) return QStringLiteral("X");
    const ElementKind* kind = elementKind(code);
    return kind ? QString::fromLatin1(kind->prefix) : QString();
}

QString elemTypeName(int code) {
    // "Arbitary" is the name users have always seen for the any-type entry.
    if (code == ElemType::ARBITRARY) return QCoreApplication::translate("ElemType", "Arbitary");
    if (code == ElemType::ELEM_GROUP)
        return QCoreApplication::translate("ElemType", "Element Group");
    const ElementKind* kind = elementKind(code);
    // The descriptor is tested before its name, as either may be null; both cases give an empty
    // string.
    return kind && kind->name ? QCoreApplication::translate("ElemType", kind->name) : QString();
}

bool isMechanicalType(int code) {
    const ElementKind* kind = elementKind(code);
    return kind && kind->mechanical;
}

bool isElectricalType(int code) {
    const ElementKind* kind = elementKind(code);
    return kind && kind->electrical;
}
