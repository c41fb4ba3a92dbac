/*
 * Paints the toolbar pictures in memory and hands each back as a bitmap with a transparent
 * background. ToolbarImage checks the command id, fills a bitmap with a mask colour, lets draw
 * paint shapes over it, then builds the mask from whatever still has that colour.
 */
#include "toolbar_images.h"

#include <wx/dcmemory.h>

#include "command_state.h"

namespace calcdesk {
namespace {

const wxColour kInk(40, 48, 72);
const wxColour kPaper(250, 250, 244);
const wxColour kGreen(40, 140, 60);
const wxColour kRed(190, 40, 40);
// No pen or brush in the pictures uses this colour; a shape painted in it would become a hole.
const wxColour kMaskColour(1, 241, 240);

// A sheet with a folded corner and three lines of writing.
void sheet(wxDC& dc, int x, int y) {
    dc.SetPen(wxPen(kInk));
    dc.SetBrush(wxBrush(kPaper));
    const wxPoint outline[] = {{x, y}, {x + 6, y}, {x + 9, y + 3}, {x + 9, y + 11}, {x, y + 11}};
    dc.DrawPolygon(5, outline);
    for (int line = 0; line < 3; ++line) dc.DrawLine(x + 2, y + 4 + 2 * line, x + 7, y + 4 + 2 * line);
}

void draw(wxDC& dc, int command_id) {
    switch (command_id) {
        case kCopy:
            sheet(dc, 1, 0);
            // The filled second sheet covers part of the first. From 6, 3 it reaches column 6 + 9
            // = 15 and row 3 + 11 = 14, the last ones of the picture.
            sheet(dc, 6, 3);
            break;
        case kPaste:
            dc.SetPen(wxPen(kInk));
            dc.SetBrush(wxBrush(wxColour(170, 120, 60)));
            dc.DrawRectangle(1, 2, 10, 12);
            dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
            dc.DrawRectangle(4, 0, 4, 3);
            sheet(dc, 6, 3);
            break;
        case kCalc:
            // An equals sign behind a fraction: the calculation and its answer.
            dc.SetPen(wxPen(kInk, 2));
            dc.DrawLine(1, 7, 7, 7);
            dc.DrawLine(10, 5, 15, 5);
            dc.DrawLine(10, 10, 15, 10);
            dc.SetPen(wxPen(kInk));
            dc.DrawLine(3, 2, 5, 2);
            dc.DrawLine(3, 12, 5, 12);
            break;
        case kNewTask:
            sheet(dc, 1, 2);
            dc.SetPen(wxPen(kGreen, 2));
            dc.DrawLine(12, 3, 12, 11);
            dc.DrawLine(8, 7, 16, 7);
            break;
        case kRemoveTask:
            sheet(dc, 1, 2);
            dc.SetPen(wxPen(kRed, 2));
            dc.DrawLine(9, 4, 15, 10);
            dc.DrawLine(15, 4, 9, 10);
            break;
    }
}

}  // namespace

wxBitmap ToolbarImage(int command_id) {
    // These ids must match the cases in draw: one missing here gives an empty bitmap, one missing
    // there a wholly transparent picture.
    if (command_id != kCopy && command_id != kPaste && command_id != kCalc && command_id != kNewTask &&
        command_id != kRemoveTask) {
        return wxBitmap();
    }
    wxBitmap bitmap(kToolImageWidth, kToolImageHeight, 24);
    {
        // The inner block ends the DC's life, which releases the bitmap before the mask is made
        // from it.
        wxMemoryDC dc(bitmap);
        // Drawn over the mask colour, which the toolbar leaves transparent.
        dc.SetBackground(wxBrush(kMaskColour));
        dc.Clear();
        draw(dc, command_id);
    }
    // The bitmap takes ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, kMaskColour));
    return bitmap;
}

}  // namespace calcdesk
