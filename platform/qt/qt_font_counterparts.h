// Faces carried between the systems: a family the system lacks is drawn in
// its installed counterpart from the other system.
#pragma once

namespace tavrel {

// Tells Qt's font matching, for each family of the counterpart table that is
// not installed, which of its counterparts are. Runs once the application
// exists; a face keeps naming the family it names.
void SubstituteMissingFamilies();

}  // namespace tavrel
