#include "formula/written_formula.h"

namespace corvalen {

} // namespace corvalen
