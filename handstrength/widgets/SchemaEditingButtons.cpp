/*
 * Works out the button states from the mode and the current item alone, without touching a widget.
 */
#include "handstrength/widgets/SchemaEditingButtons.h"

SchemaEditingButtons schemaEditingButtons(bool viewOnly, SchemaEditingCurrent current, bool inCustomSum)
{
    SchemaEditingButtons buttons;
    buttons.addGroup = !viewOnly;
    if (current == SchemaEditingCurrent::Nothing)
        return buttons;
    const bool group = current == SchemaEditingCurrent::Group;
    buttons.addHandStrength = !viewOnly && !inCustomSum;
    buttons.remove = !viewOnly;
    // A hand strength can still be opened for viewing; a group offers only its name, so it needs
    // editing rights.
    buttons.edit = !(group && (viewOnly || inCustomSum));
    buttons.editText = viewOnly || (!group && inCustomSum) ? "View" : "Edit";
    return buttons;
}
