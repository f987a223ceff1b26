#pragma once

// Which buttons of the schema editing dialog are usable, from what is current in its tree.
enum class SchemaEditingCurrent { Nothing, Group, HandStrength };

struct SchemaEditingButtons
{
    bool addGroup = false;
    bool addHandStrength = false;
    bool remove = false;
    bool edit = false;
    const char* editText = nullptr; // "Edit" or "View"; null keeps the button's text
};

// `inCustomSum`: the current item belongs to the custom-sum group, whose entries only the evaluation fills.
SchemaEditingButtons schemaEditingButtons(bool viewOnly, SchemaEditingCurrent current, bool inCustomSum);
