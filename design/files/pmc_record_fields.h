#pragma once

// The fields every element record reader reads with: the readers of the program's kinds and
// the one in a new kind's own file. Each takes attribute i of the record and is false when its
// value does not read; a false return stops the read of the file.

#include "design/files/pmc_attributes.h"
#include "design/model/vec3.h"

#include <QString>

#include <initializer_list>

class ElemBase;

namespace record_fields {

// Whether the attribute's name is one of the given ones (a record read under older names too).
bool is(const QString& name, const char* a, const char* b = nullptr, const char* c = nullptr);
// A text list of exactly the parameters' count into those parameters, in order.
bool textsInto(ElemBase& e, const PMCdataAttributes& a, int i, std::initializer_list<int> params);
// The value as the parameter's text (a number or a formula). Both take an attribute of the
// evaluated numbers written beside the texts (its name begins with "m") only when it holds numbers.
bool textInto(ElemBase& e, const PMCdataAttributes& a, int i, int param);
// A real list of exactly three.
bool vec3(const PMCdataAttributes& a, int i, Vec3& out);
// A flag: only 1 means true.
bool flag(const PMCdataAttributes& a, int i, bool& out);
bool nonNegativeInt(const PMCdataAttributes& a, int i, int& out);
// A list of exactly count integers, or of count numbers.
bool integers(const PMCdataAttributes& a, int i, QList<int>& out, int count);
bool numbers(const PMCdataAttributes& a, int i, QList<double>& out, int count);
// Numbers the record holds for a reader of the file only (a box the reader derives itself).
bool ignoredNumbers(const PMCdataAttributes& a, int i);
// The id, name and, for a record on a mask layer, layer fields most records open with; false
// when the field named n is none of them, else ok says whether it read.
bool identityField(ElemBase& e, int& id, const QString& n, const PMCdataAttributes& a, int i,
                   bool layered, bool& ok);
// The place, box and rotation of a circuit symbol (mcent, msize, mrot), as identityField.
bool placementField(ElemBase& e, const QString& n, const PMCdataAttributes& a, int i, bool& ok);

} // namespace record_fields
