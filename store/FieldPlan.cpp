// The field plan of a load.
#include "store/FieldPlan.h"

namespace listfile {

// Plans each field once per load; orders 0, 2, 1 clear consecutive_, sending Visit through
// FieldLocator. Fields beyond `slots` get -1 and are skipped.
FieldPlan::FieldPlan(const FileFormat& format, const SlotMap& slots) : delimit_(format.FieldDelimit)
{
    fields_.reserve(format.fields.size());
    for (size_t i = 0; i < format.fields.size(); ++i) {
        const FieldDef& def = format.fields[i];
        fields_.push_back({def.order, i < slots.size() ? slots[i] : -1, def.defaultText == "NOTNULL", &def});
        if (def.order != static_cast<int>(i)) consecutive_ = false;
    }
}

}  // namespace listfile
