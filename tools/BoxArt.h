#pragma once
// Box models as the object model generator builds them, and their JSON text in the format
// src/scenes/BoxModel.h reads: named parts with a parent, a pivot and boxes about the pivot,
// each box a flat colour or an atlas cell.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace by::boxart {

struct Box {
    Vector3 lo, hi;  // from the part's pivot
    uint32_t rgb = 0xffffff;
    bool textured = false;
    int column = 0, row = 0;
};

struct Part {
    std::string name;
    std::string parent;  // empty for the root
    Vector3 pivot;       // from the parent's pivot
    std::vector<Box> boxes;

    Part& Add(Vector3 lo, Vector3 hi, uint32_t rgb) {
        boxes.push_back({lo, hi, rgb});
        return *this;
    }
    Part& AddCell(Vector3 lo, Vector3 hi, int column, int row) {
        boxes.push_back({lo, hi, 0xffffff, true, column, row});
        return *this;
    }
    // The box and its mirror image across x = 0 (the models are mostly symmetric).
    Part& AddPair(Vector3 lo, Vector3 hi, uint32_t rgb) {
        Add(lo, hi, rgb);
        return Add({-hi.x, lo.y, lo.z}, {-lo.x, hi.y, hi.z}, rgb);
    }
};

struct Model {
    std::string name;
    std::vector<Part> parts;  // parents before their children

    Part& AddPart(const std::string& partName, const std::string& parent, Vector3 pivot) {
        parts.push_back({partName, parent, pivot, {}});
        return parts.back();
    }
    const Part* Find(const std::string& partName) const {
        for (const Part& p : parts)
            if (p.name == partName) return &p;
        return nullptr;
    }
    // A part's pivot in the model's frame.
    Vector3 PivotInModel(const Part& part) const {
        Vector3 at = part.pivot;
        for (const Part* p = Find(part.parent); p; p = Find(p->parent)) at += p->pivot;
        return at;
    }
    int BoxCount() const {
        int n = 0;
        for (const Part& p : parts) n += static_cast<int>(p.boxes.size());
        return n;
    }
};

// Short numbers: four decimals at most, no trailing zeros, no "-0".
inline std::string Number(float v) {
    double rounded = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    if (rounded == 0.0) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", rounded);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

inline std::string Point(Vector3 p) {
    std::string s(1, '[');
    s += Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z);
    return s += ']';
}

// One box a line, so the files read and compare well.
inline std::string ToJson(const Model& m) {
    std::string out = "{\n  \"source\": \"tools/make_object_models.cpp\",\n  \"parts\": [";
    for (size_t i = 0; i < m.parts.size(); ++i) {
        const Part& p = m.parts[i];
        out += i ? ",\n" : "\n";
        out += "    {\"name\": \"" + p.name + "\", \"parent\": ";
        out += p.parent.empty() ? "null" : "\"" + p.parent + "\"";
        out += ", \"pivot\": " + Point(p.pivot) + ", \"boxes\": [";
        for (size_t j = 0; j < p.boxes.size(); ++j) {
            const Box& b = p.boxes[j];
            out += j ? ",\n" : "\n";
            out += "      {\"min\": " + Point(b.lo) + ", \"max\": " + Point(b.hi) + ", ";
            if (b.textured) {
                out +=
                    "\"atlas\": [" + std::to_string(b.column) + ", " + std::to_string(b.row) + "]}";
            } else {
                char colour[16];
                std::snprintf(colour, sizeof colour, "#%06x", b.rgb & 0xffffffu);
                out += std::string("\"color\": \"") + colour + "\"}";
            }
        }
        out += p.boxes.empty() ? "]}" : "\n    ]}";
    }
    return out + "\n  ]\n}\n";
}

}  // namespace by::boxart
