/*
 * Defines the no-container text once, outside the templates whose instantiations share it.
 */
#include "XCtr/XSFDescriptor.h"

#include "XBase/XTextStream.h"

void XWriteNoContainerText(XTextStream& text)
{
    text << "N/A (temporarily disabled)";
}
