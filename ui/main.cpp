/*
 * Hands the process arguments to RunVentrel and returns its exit code.
 */
#include "ui/app.h"

int main(int argc, char** argv) { return ventrel::ui::RunVentrel(argc, argv); }
