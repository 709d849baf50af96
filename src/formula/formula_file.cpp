#include "formula/formula_file.h"

namespace corvalen {

} // namespace corvalen
