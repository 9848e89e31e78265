// Defines a single global integer with external linkage, initialised to zero.
int placeholder_platform = 0;
