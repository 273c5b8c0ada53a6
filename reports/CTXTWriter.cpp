/*
 * Separates pages of plain text with line breaks, not a form feed.
 */
#include "reports/CTXTWriter.h"

void CTXTWriter::PageBreak() { WriteRaw("\r\n\r\n\r\n"); }
